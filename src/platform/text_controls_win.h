#pragma once
// Texts of the form layer: captions, single- and multi-line edits, and the drop-down list.
#include <functional>
#include <string>
#include <vector>

#include "platform/control_win.h"

class StaticText : public Control {
public:
    void Create(Control* parent, const std::string& caption, Align a, int x, int y, int w, int h,
                bool centred, bool sunken);
    int FittingWidth() const override;

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
};

class Edit : public Control {
public:
    void Create(Control* parent, int x, int y, int w, int h);
    // The text changed, typed or set.
    std::function<void()> onChange;

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
};

// A multi-line text: read-only (the settings dialog's hint), or one the user writes lines in.
class Memo : public Control {
public:
    void Create(Control* parent, Align a, int x, int y, int w, int h, bool readOnly, COLORREF back = CLR_INVALID);

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
    COLORREF back_ = CLR_INVALID;
    HBRUSH brush_ = nullptr;

public:
    ~Memo() override;
};

// A drop-down list to choose one entry from; nothing can be typed into it.
class ComboBox : public Control {
public:
    // h: the height of the dropped-down list; the closed box is as high as its font needs.
    void Create(Control* parent, int x, int y, int w, int h);

    void SetItems(const std::vector<std::string>& cp932Items);
    int ItemIndex() const;  // -1 when nothing is chosen
    // Shows the entry as chosen, without raising onChange.
    void SetItemIndex(int index);
    // The user chose another entry.
    std::function<void()> onChange;

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
};
