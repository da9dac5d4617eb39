#pragma once
// Buttons of the form layer: push buttons, check boxes, radio buttons and their group box.
#include <functional>
#include <string>

#include "platform/control_win.h"

class Button : public Control {
public:
    struct CreateArgs {
        Control* parent = nullptr;
        std::string caption;
        DesignRect bounds;
    };
    void Create(const CreateArgs& args);
    std::function<void()> onClick;
    int FittingWidth() const override;
    void Click() { if (onClick) onClick(); }

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
};

class CheckBox : public Button {
public:
    // Its CreateArgs are the push button's.
    void Create(const CreateArgs& args);
    bool Checked() const;
    // Silent, as BM_SETCHECK is: onClick is the user's click only.
    void SetChecked(bool on);
};

class RadioButton : public Button {
public:
    struct CreateArgs {
        Control* parent = nullptr;
        std::string caption;
        DesignRect bounds;
        // Starts a group (and is its tab stop); the arrow keys move within a group.
        bool firstOfGroup = false;
    };
    void Create(const CreateArgs& args);
    bool Checked() const;
    void SetChecked(bool on);  // checking one unchecks the others of its group (same parent)
};

class GroupBox : public Control {
public:
    struct CreateArgs {
        Control* parent = nullptr;
        std::string caption;
        DesignRect bounds;
    };
    void Create(const CreateArgs& args);
    int FittingWidth() const override;

protected:
    bool HandleOwn(TMessage& m) override;
};
