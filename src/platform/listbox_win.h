#pragma once
// The form layer's owner-drawn list, with its paint event and its deferred drag.
#include <functional>
#include <string>
#include <vector>

#include "platform/control_win.h"

// One entry of an owner-drawn list to paint, inside the paint cycle (WM_DRAWITEM).
struct DrawItemEvent {
    HDC dc;
    RECT rect;       // the entry's rectangle in the list's client area
    int index;
    bool selected;
    int clientWidth; // the list's client width
    COLORREF highlight, highlightText, windowText;  // the palette's Selection, SelectionText and ListText

    // Width in pixels of a text in the list's font.
    int TextWidth(const std::string& cp932) const;
    // Fills the rectangle with back and writes the text from indent pixels in, clipped to it.
    void PaintText(const std::string& cp932, COLORREF back, COLORREF text, int indent) const;
};

class ListBox : public Control {
public:
    struct CreateArgs {
        Control* parent = nullptr;
        Align align = Align::None;
        DesignRect bounds;
    };
    void Create(const CreateArgs& args);

    int Count() const;
    // Shows these entries in place of the old ones, with none selected (they may be other
    // entries now), scrolled as before as far as the new entries allow.
    void SetItems(const std::vector<std::string>& cp932Items);
    // Appends an entry; the selection and the scroll position stay as they are.
    void AddItem(const std::string& cp932Item);
    int ItemIndex() const;  // -1 when nothing is selected
    void SetItemIndex(int index);
    int ItemAtPos(POINT clientPoint) const;  // -1 when the point is on no entry
    RECT ItemRect(int index) const;
    void SetItemHeight(int h);  // in pixels
    // Every entry as high as the list font's characters at the window's DPI plus leading
    // (96-DPI units), at any DPI.
    void SetItemHeightFromFont(int leading);

    // Deferred drag, started from onMouseDown: the drag begins once the mouse moves with the
    // button held; a press and release without movement stays a click.
    void BeginDrag();

    std::function<void(int button, POINT pt)> onMouseDown;
    std::function<void(Control* source, POINT pt, bool& accept)> onDragOver;
    std::function<void(Control* source, POINT pt)> onDragDrop;
    std::function<void(const DrawItemEvent&)> onDrawItem;
    std::function<void()> onDblClick;
    // The user selected another entry (SetItemIndex does not call it).
    std::function<void()> onSelChange;

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
    bool HandleOwn(TMessage& m) override;

private:
    enum class DragState { None, Pending, Dragging };
    DragState dragState_ = DragState::None;
    POINT dragStart_{};
    int itemHeight_ = 12;
    int itemLeading_ = -1;  // >= 0: the item height follows the font
    ListBox* DropTargetAt(POINT screenPt, POINT& clientPt);

protected:
    void OnDpiChanged(int dpi) override;
};
