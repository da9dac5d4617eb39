// Panels, the status bar, splitters and the page control.
#include "platform/panels_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/controls_internal_win.h"
#include "platform/dpi_scale.h"
#include "platform/encoding.h"
#include "platform/palette_win.h"

// ---------------------------------------------------------------------------------------------
// Panel

void Panel::Create(const CreateArgs& args) {
    inner_ = args.inner;
    outer_ = args.outer;
    color_ = args.color;
    inset_ = (inner_ != None ? 1 : 0) + (outer_ != None ? 1 : 0);
    CreateHandle(args.parent, kPanelClass, WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, "",
                 args.align, args.bounds);
}

bool Panel::HandleOwn(TMessage& m) {
    if (m.Msg == WM_ERASEBKGND) {
        RECT rc;
        GetClientRect(hwnd_, &rc);
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        if (color_ != CLR_INVALID) {
            HBRUSH b = CreateSolidBrush(color_);
            FillRect(dc, &rc, b);
            DeleteObject(b);
        } else {
            FillRect(dc, &rc, BrushOf(dc, ColourRole::Face));
        }
        for (Bevel b : {outer_, inner_}) {
            if (b == None) continue;
            DrawEdge(dc, &rc, b == Lowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
            InflateRect(&rc, -1, -1);
        }
        m.Result = 1;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// StatusBar

void StatusBar::Create(const CreateArgs& args) {
    firstPanelWidth_ = args.firstPanelWidth;
    // Without CCS_NORESIZE the bar would place and size itself, ignoring the layout.
    CreateHandle(args.parent, STATUSCLASSNAMEW, WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | SBARS_SIZEGRIP, 0, "",
                 Align::Bottom, {0, 0, 100, args.height});
    OnDpiChanged(Dpi());
}

void StatusBar::OnDpiChanged(int) { SetParts(); }

void StatusBar::SetParts() {
    const int first = Scale(firstPanelWidth_);
    if (endText_.empty()) {
        int parts[2] = {first, -1};
        SendMessageW(hwnd_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
        return;
    }
    RECT client{};
    GetClientRect(hwnd_, &client);
    // Room for the panel's borders and the size grip beside the text.
    const int endWidth = TextExtent(endText_) + Scale(8) + GetSystemMetrics(SM_CXVSCROLL);
    int parts[3] = {first, std::max(first, static_cast<int>(client.right) - endWidth), -1};
    SendMessageW(hwnd_, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
    const std::wstring w = Widen(endText_);
    SendMessageW(hwnd_, SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(w.c_str()));
}

void StatusBar::SetEndPanelText(const std::string& text) {
    if (text == endText_) return;
    endText_ = text;
    SetParts();
}

bool StatusBar::HandleOwn(TMessage& m) {
    // The end panel's left edge is counted from the right: it moves with the bar's width.
    if (m.Msg == WM_SIZE && !endText_.empty()) SetParts();
    return false;
}

void StatusBar::SetPanelText(int panel, const std::string& text) {
    std::wstring w = Widen(text);
    SendMessageW(hwnd_, SB_SETTEXTW, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(w.c_str()));
}

// ---------------------------------------------------------------------------------------------
// Splitter

void Splitter::Create(const CreateArgs& args) {
    color_ = args.color;
    minSize_ = args.minSize;
    bool vertical = args.align == Align::Left || args.align == Align::Right;
    CreateHandle(args.parent, kSplitterClass, WS_VISIBLE, 0, "", args.align,
                 {0, 0, vertical ? args.size : 10, vertical ? 10 : args.size});
}

Control* Splitter::Neighbour() const {
    if (!parent_) return nullptr;
    Control* best = nullptr;
    for (Control* c : parent_->Children()) {
        if (c == this) break;
        if (c->align == align) best = c;  // the last one placed before us on the same edge
    }
    return best;
}

bool Splitter::HandleOwn(TMessage& m) {
    bool vertical = align == Align::Left || align == Align::Right;
    switch (m.Msg) {
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(hwnd_, &rc);
        HBRUSH b = CreateSolidBrush(color_);
        FillRect(reinterpret_cast<HDC>(m.WParam), &rc, b);
        DeleteObject(b);
        m.Result = 1;
        return true;
    }
    case WM_SETCURSOR:
        SetCursor(LoadCursorW(nullptr, vertical ? IDC_SIZEWE : IDC_SIZENS));
        m.Result = TRUE;
        return true;
    case WM_LBUTTONDOWN: {
        Control* n = Neighbour();
        if (!n) return true;
        tracking_ = true;
        GetCursorPos(&anchor_);
        startSize_ = vertical ? n->Width() : n->Height();
        SetCapture(hwnd_);
        return true;
    }
    case WM_MOUSEMOVE: {
        if (!tracking_) return false;
        Control* n = Neighbour();
        if (!n) return true;
        POINT p;
        GetCursorPos(&p);
        int delta = vertical ? p.x - anchor_.x : p.y - anchor_.y;
        if (align == Align::Right || align == Align::Bottom) delta = -delta;
        // The space the client control would keep on the other side must not fall below the minimum.
        RECT area = parent_->AlignRect();
        int total = vertical ? area.right - area.left : area.bottom - area.top;
        int others = 0;
        for (Control* c : parent_->Children()) {
            if (c == n || c->align == Align::Client || c->align == Align::None) continue;
            bool sameAxis = vertical ? (c->align == Align::Left || c->align == Align::Right)
                                     : (c->align == Align::Top || c->align == Align::Bottom);
            if (sameAxis) others += vertical ? c->Width() : c->Height();
        }
        const int minSize = Scale(minSize_);
        int maxSize = total - others - minSize;
        int size = std::min(startSize_ + delta, maxSize);
        size = std::max(size, minSize);
        if (vertical) n->SetWidth(size); else n->SetHeight(size);
        return true;
    }
    case WM_LBUTTONUP:
        if (tracking_) {
            tracking_ = false;
            ReleaseCapture();
            if (onMoved) onMoved();
        }
        return true;
    case WM_CAPTURECHANGED:
        // The mouse was taken away mid-drag (Alt+Tab, a box that opened): the drag ends where
        // it was, or the size would go on following a mouse whose button is up.
        if (tracking_ && reinterpret_cast<HWND>(m.LParam) != hwnd_) {
            tracking_ = false;
            if (onMoved) onMoved();
        }
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// PageControl

void PageControl::Create(const CreateArgs& args) {
    CreateHandle(args.parent, WC_TABCONTROLW,
                 WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | TCS_MULTILINE | TCS_HOTTRACK, WS_EX_CONTROLPARENT, "",
                 Align::None, args.bounds);
}

Panel* PageControl::AddPage(const std::string& caption) {
    std::wstring w = Widen(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = w.data();
    int index = static_cast<int>(pages_.size());
    SendMessageW(hwnd_, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    auto page = std::make_unique<Panel>();
    page->Create({.parent = this, .align = Align::Client, .bounds = {0, 0, 10, 10}});
    page->SetVisible(index == active_);
    pages_.push_back(std::move(page));
    Realign();
    return pages_.back().get();
}

void PageControl::SetActivePage(int index) {
    active_ = index;
    SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->SetVisible(static_cast<int>(i) == index);
}

RECT PageControl::AlignRect() const {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
    return rc;
}

bool PageControl::HandleReflected(UINT msg, WPARAM, LPARAM lp, LRESULT& r) {
    if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == static_cast<UINT>(TCN_SELCHANGE)) {
        SetActivePage(static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)));
        if (onPageChanged) onPageChanged(active_);
        r = 0;
        return true;
    }
    return false;
}
