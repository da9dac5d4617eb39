// The owner-drawn list with its deferred drag.
#include "platform/listbox_win.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "platform/controls_internal_win.h"
#include "platform/dpi_scale.h"
#include "platform/encoding.h"
#include "platform/palette_win.h"

// ---------------------------------------------------------------------------------------------
// ListBox

int DrawItemEvent::TextWidth(const std::string& cp932) const {
    std::wstring w = Widen(cp932);
    SIZE size{};
    GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
    return static_cast<int>(size.cx);
}

void DrawItemEvent::PaintText(const std::string& cp932, COLORREF back, COLORREF text, int indent) const {
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    SetBkColor(dc, back);
    SetTextColor(dc, text);
    std::wstring w = Widen(cp932);
    ExtTextOutW(dc, rect.left + indent, rect.top, ETO_CLIPPED | ETO_OPAQUE, &rect, w.c_str(),
                static_cast<UINT>(w.size()), nullptr);
}

void ListBox::Create(const CreateArgs& args) {
    CreateHandle(args.parent, L"LISTBOX",
                 WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                     LBS_NOINTEGRALHEIGHT,
                 WS_EX_CLIENTEDGE, "", args.align, args.bounds);
    // A fixed owner-draw list asks for its entries' height (WM_MEASUREITEM) while it is being
    // created, before it is subclassed and known to its parent: that answer is lost, so the
    // height is set here.
    SetItemHeight(itemHeight_);
}

int ListBox::Count() const { return static_cast<int>(SendMessageW(hwnd_, LB_GETCOUNT, 0, 0)); }

void ListBox::SetItems(const std::vector<std::string>& cp932Items) {
    const int top = static_cast<int>(SendMessageW(hwnd_, LB_GETTOPINDEX, 0, 0));
    const HeldPainting held(*this);
    // Emptying the list also clears its selection and scrolls it to the top.
    SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : cp932Items) {
        // The text lets the list find entries by their first letters; drawing uses the entries.
        std::wstring w = Widen(item);
        SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
    }
    // The list itself stops at the last full page: a top entry further down cannot be kept.
    const int count = static_cast<int>(cp932Items.size());
    if (top > 0 && count > 0) SendMessageW(hwnd_, LB_SETTOPINDEX, static_cast<WPARAM>(std::min(top, count - 1)), 0);
}

void ListBox::AddItem(const std::string& cp932Item) {
    std::wstring w = Widen(cp932Item);
    SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
}

int ListBox::ItemIndex() const { return static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)); }

void ListBox::SetItemIndex(int index) { SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(index), 0); }

int ListBox::ItemAtPos(POINT pt) const {
    LRESULT r = SendMessageW(hwnd_, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    if (HIWORD(r) != 0) return -1;  // outside the client area or below the last entry
    int index = LOWORD(r);
    if (index >= Count()) return -1;
    RECT rc = ItemRect(index);
    return PtInRect(&rc, pt) ? index : -1;
}

RECT ListBox::ItemRect(int index) const {
    RECT rc{};
    SendMessageW(hwnd_, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    return rc;
}

void ListBox::SetItemHeight(int h) {
    itemHeight_ = h;
    // Fixed owner-draw: the height of index 0 is the height of every entry.
    SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, MAKELPARAM(h, 0));
    Invalidate();
}

void ListBox::SetItemHeightFromFont(int leading) {
    itemLeading_ = leading;
    OnDpiChanged(Dpi());
}

void ListBox::OnDpiChanged(int dpi) {
    if (itemLeading_ < 0 || !scaledFont_) return;
    SetItemHeight(std::abs(scaledFont_->HeightFor(dpi)) + ScaleToDpi(itemLeading_, dpi));
}

void ListBox::BeginDrag() {
    dragState_ = DragState::Pending;
    GetCursorPos(&dragStart_);
}

ListBox* ListBox::DropTargetAt(POINT screenPt, POINT& clientPt) {
    HWND target = WindowFromPoint(screenPt);
    auto* list = dynamic_cast<ListBox*>(ControlOf(target));
    if (!list) return nullptr;
    clientPt = screenPt;
    ScreenToClient(list->hwnd_, &clientPt);
    return list;
}

bool ListBox::HandleOwn(TMessage& m) {
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        // The list selects the entry first; the handler may then begin a drag.
        Pass(m);
        if (onMouseDown) {
            POINT pt{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
            onMouseDown(m.Msg == WM_LBUTTONDOWN ? 0 : 1, pt);
        }
        return true;
    }
    case WM_MOUSEMOVE: {
        if (dragState_ == DragState::None) return false;
        POINT screen;
        GetCursorPos(&screen);
        if (dragState_ == DragState::Pending) {
            if (!(m.WParam & MK_LBUTTON)) {
                dragState_ = DragState::None;
                return false;
            }
            if (std::abs(screen.x - dragStart_.x) < GetSystemMetrics(SM_CXDRAG) &&
                std::abs(screen.y - dragStart_.y) < GetSystemMetrics(SM_CYDRAG))
                return true;
            dragState_ = DragState::Dragging;
            SetCapture(hwnd_);
        }
        POINT client;
        ListBox* target = DropTargetAt(screen, client);
        bool accept = false;
        if (target && target->onDragOver) target->onDragOver(this, client, accept);
        SetCursor(LoadCursorW(nullptr, accept ? IDC_ARROW : IDC_NO));
        // While the mouse is ours the list must not move its selection along with it.
        return true;
    }
    case WM_LBUTTONUP: {
        if (dragState_ == DragState::Dragging) {
            dragState_ = DragState::None;
            POINT screen;
            GetCursorPos(&screen);
            POINT client;
            ListBox* target = DropTargetAt(screen, client);
            Pass(m);
            ReleaseCapture();
            bool accept = false;
            if (target && target->onDragOver) target->onDragOver(this, client, accept);
            if (accept && target->onDragDrop) target->onDragDrop(this, client);
            return true;
        }
        dragState_ = DragState::None;
        return false;
    }
    case WM_CAPTURECHANGED:
        if (dragState_ == DragState::Dragging && reinterpret_cast<HWND>(m.LParam) != hwnd_) dragState_ = DragState::None;
        return false;
    default:
        return false;
    }
}

bool ListBox::HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& r) {
    switch (msg) {
    case WM_DRAWITEM: {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
        // An empty list asks for its focus rectangle with no entry to draw.
        if (onDrawItem && dis->itemID != static_cast<UINT>(-1)) {
            RECT client{};
            GetClientRect(hwnd_, &client);
            HGDIOBJ oldFont = SelectObject(dis->hDC, font_);
            // The focus rectangle is never drawn: a focus change repaints the entry plainly.
            onDrawItem({dis->hDC, dis->rcItem, static_cast<int>(dis->itemID), (dis->itemState & ODS_SELECTED) != 0,
                        client.right, ColourOf(ColourRole::Selection), ColourOf(ColourRole::SelectionText),
                        ColourOf(ColourRole::ListText)});
            SelectObject(dis->hDC, oldFont);
        }
        r = TRUE;
        return true;
    }
    case WM_MEASUREITEM: {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = static_cast<UINT>(itemHeight_);
        r = TRUE;
        return true;
    }
    case WM_COMMAND:
        if (HIWORD(wp) == LBN_DBLCLK && onDblClick) {
            onDblClick();
            r = 0;
            return true;
        }
        if (HIWORD(wp) == LBN_SELCHANGE && onSelChange) {
            onSelChange();
            r = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}
