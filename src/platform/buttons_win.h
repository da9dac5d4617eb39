#pragma once
// Buttons of the form layer: push buttons, check boxes, radio buttons and their group box.
#include <functional>
#include <string>

#include "platform/control_win.h"

class Button : public Control {
public:
    void Create(Control* parent, const std::string& caption, int x, int y, int w, int h);
    std::function<void()> onClick;
    int FittingWidth() const override;
    void Click() { if (onClick) onClick(); }

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
};

class CheckBox : public Button {
public:
    void Create(Control* parent, const std::string& caption, int x, int y, int w, int h);
    bool Checked() const;
    // Silent, as BM_SETCHECK is: onClick is the user's click only.
    void SetChecked(bool on);
};

class RadioButton : public Button {
public:
    void Create(Control* parent, const std::string& caption, int x, int y, int w, int h, bool firstOfGroup);
    bool Checked() const;
    void SetChecked(bool on);  // checking one unchecks the others of its group (same parent)
};

class GroupBox : public Control {
public:
    void Create(Control* parent, const std::string& caption, int x, int y, int w, int h);
    int FittingWidth() const override;

protected:
    bool HandleOwn(TMessage& m) override;
};
