#pragma once
// The form layer's containers and bars: panels, the status bar, splitters and the page control.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/control_win.h"

class Panel : public Control {
public:
    enum Bevel { None, Lowered, Raised };
    struct CreateArgs {
        Control* parent = nullptr;
        Align align = Align::None;
        DesignRect bounds;
        Bevel inner = None;
        Bevel outer = None;
        COLORREF color = CLR_INVALID;  // CLR_INVALID: the face colour
    };
    void Create(const CreateArgs& args);

protected:
    bool HandleOwn(TMessage& m) override;
    Bevel inner_ = None, outer_ = None;
    COLORREF color_ = CLR_INVALID;
};

class StatusBar : public Control {
public:
    // Aligned to the parent's bottom; sizes in 96-DPI units.
    struct CreateArgs {
        Control* parent = nullptr;
        int height = 0;
        int firstPanelWidth = 0;
    };
    void Create(const CreateArgs& args);
    void SetPanelText(int panel, const std::string& text);
    // A third panel at the right end, as wide as its text; none at all while the text is empty.
    void SetEndPanelText(const std::string& text);

protected:
    void OnDpiChanged(int dpi) override;
    bool HandleOwn(TMessage& m) override;

private:
    void SetParts();
    int firstPanelWidth_ = 0;  // 96-DPI units
    std::string endText_;
};

class Splitter : public Control {
public:
    // It resizes the control placed last before it on the same edge; sizes in 96-DPI units.
    struct CreateArgs {
        Control* parent = nullptr;
        Align align = Align::Left;
        int size = 0;       // its thickness
        COLORREF color = 0;
        int minSize = 30;   // the least the neighbour and the client area keep
    };
    void Create(const CreateArgs& args);
    void SetMinSize(int minSize) { minSize_ = minSize; }  // in 96-DPI units
    std::function<void()> onMoved;

protected:
    bool HandleOwn(TMessage& m) override;

private:
    Control* Neighbour() const;
    COLORREF color_ = 0;
    int minSize_ = 30;  // 96-DPI units
    bool tracking_ = false;
    POINT anchor_{};
    int startSize_ = 0;
};

class PageControl : public Control {
public:
    struct CreateArgs {
        Control* parent = nullptr;
        DesignRect bounds;
    };
    void Create(const CreateArgs& args);
    // A page is a panel that the tab control shows when its tab is active.
    Panel* AddPage(const std::string& caption);
    void SetActivePage(int index);
    // The user switched to another page (by its tab).
    std::function<void(int index)> onPageChanged;
    Panel& Page(int index) { return *pages_[static_cast<size_t>(index)]; }

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
    RECT AlignRect() const override;

private:
    std::vector<std::unique_ptr<Panel>> pages_;
    int active_ = 0;
};
