#pragma once
// Texts of the form layer: captions, single- and multi-line edits, and the drop-down list.
#include <functional>
#include <string>
#include <vector>

#include "platform/control_win.h"

class StaticText : public Control {
public:
    struct CreateArgs {
        Control* parent = nullptr;
        std::string caption;
        Align align = Align::None;
        DesignRect bounds;
        bool centred = false;  // else from the left
        bool sunken = false;   // a sunken edge around it
    };
    void Create(const CreateArgs& args);
    int FittingWidth() const override;

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
};

class Edit : public Control {
public:
    struct CreateArgs {
        Control* parent = nullptr;
        DesignRect bounds;
    };
    void Create(const CreateArgs& args);
    // The text changed, typed or set.
    std::function<void()> onChange;

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
};

// A multi-line text: read-only (the settings dialog's hint), or one the user writes lines in.
class Memo : public Control {
public:
    struct CreateArgs {
        Control* parent = nullptr;
        Align align = Align::None;
        DesignRect bounds;
        bool readOnly = false;        // else the user writes lines in it
        COLORREF back = CLR_INVALID;  // CLR_INVALID: the system's
    };
    void Create(const CreateArgs& args);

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
    struct CreateArgs {
        Control* parent = nullptr;
        // h: the height of the dropped-down list; the closed box is as high as its font needs.
        DesignRect bounds;
    };
    void Create(const CreateArgs& args);

    void SetItems(const std::vector<std::string>& cp932Items);
    int ItemIndex() const;  // -1 when nothing is chosen
    // Shows the entry as chosen, without raising onChange.
    void SetItemIndex(int index);
    // The user chose another entry.
    std::function<void()> onChange;

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
};
