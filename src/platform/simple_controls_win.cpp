// Panels, buttons, texts and edits, the drop-down list, the status bar, the splitter and the page
// control.
#include "platform/buttons_win.h"
#include "platform/panels_win.h"
#include "platform/text_controls_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/controls_internal_win.h"
#include "platform/dpi_scale.h"
#include "platform/encoding.h"
#include "platform/palette_win.h"

// ---------------------------------------------------------------------------------------------
// Panel

void Panel::Create(Control* parent, Align a, int x, int y, int w, int h, Bevel inner, Bevel outer, COLORREF color) {
    inner_ = inner;
    outer_ = outer;
    color_ = color;
    inset_ = (inner != None ? 1 : 0) + (outer != None ? 1 : 0);
    CreateHandle(parent, kPanelClass, WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, "", a,
                 x, y, w, h);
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
// Buttons

void Button::Create(Control* parent, const std::string& caption, int x, int y, int w, int h) {
    CreateHandle(parent, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, caption, Align::None, x, y, w, h);
}

bool Button::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& r) {
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
        Click();
        r = 0;
        return true;
    }
    return false;
}

int Button::FittingWidth() const {
    const LONG_PTR type = GetWindowLongPtrW(hwnd_, GWL_STYLE) & BS_TYPEMASK;
    const bool marked = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                        type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
    // A check box or radio button draws its mark (12 px and a line at 96 DPI) and a gap
    // before the text; a push button its edges and a margin each side.
    if (marked) return TextExtent(Text()) + MulDiv(12, Dpi(), kDesignDpi) + 1 + Scale(4);
    return TextExtent(Text()) + Scale(10);
}

void CheckBox::Create(Control* parent, const std::string& caption, int x, int y, int w, int h) {
    CreateHandle(parent, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, caption, Align::None, x, y, w, h);
}

bool CheckBox::Checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetChecked(bool on) {
    if (Checked() == on) return;
    SendMessageW(hwnd_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    Click();
}

void RadioButton::Create(Control* parent, const std::string& caption, int x, int y, int w, int h, bool firstOfGroup) {
    CreateHandle(parent, L"BUTTON", WS_VISIBLE | BS_AUTORADIOBUTTON | (firstOfGroup ? WS_GROUP | WS_TABSTOP : 0), 0,
                 caption, Align::None, x, y, w, h);
}

bool RadioButton::Checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void RadioButton::SetChecked(bool on) {
    SendMessageW(hwnd_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    if (!on || !parent_) return;
    for (Control* sibling : parent_->Children()) {
        auto* radio = dynamic_cast<RadioButton*>(sibling);
        if (radio && radio != this) SendMessageW(radio->hwnd_, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void GroupBox::Create(Control* parent, const std::string& caption, int x, int y, int w, int h) {
    CreateHandle(parent, L"BUTTON", WS_VISIBLE | BS_GROUPBOX | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, caption,
                 Align::None, x, y, w, h);
}

int GroupBox::FittingWidth() const {
    // The caption sits on the frame, a few pixels in from either corner.
    return TextExtent(Text()) + Scale(16);
}

bool GroupBox::HandleOwn(TMessage& m) {
    // The group box paints only its frame and caption; with its parent clipping children, the
    // inside would stay unpainted behind the radio buttons.
    if (m.Msg == WM_ERASEBKGND) {
        RECT rc;
        GetClientRect(hwnd_, &rc);
        const HDC dc = reinterpret_cast<HDC>(m.WParam);
        FillRect(dc, &rc, BrushOf(dc, ColourRole::Face));
        m.Result = 1;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Static text, edits, memo

void StaticText::Create(Control* parent, const std::string& caption, Align a, int x, int y, int w, int h,
                        bool centred, bool sunken) {
    CreateHandle(parent, L"STATIC", WS_VISIBLE | SS_NOPREFIX | (centred ? SS_CENTER : SS_LEFT) | (sunken ? SS_SUNKEN : 0),
                 0, caption, a, x, y, w, h);
}

int StaticText::FittingWidth() const {
    const bool sunken = (GetWindowLongPtrW(hwnd_, GWL_STYLE) & SS_SUNKEN) != 0;
    return TextExtent(Text()) + (sunken ? 2 * GetSystemMetrics(SM_CXEDGE) : 0);
}

bool StaticText::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& r) {
    if (msg == WM_CTLCOLORSTATIC) {
        HDC dc = reinterpret_cast<HDC>(wp);
        SetBkColor(dc, ColourOf(ColourRole::Face));
        SetTextColor(dc, ColourOf(ColourRole::FaceText));
        r = reinterpret_cast<LRESULT>(BrushOf(dc, ColourRole::Face));
        return true;
    }
    return false;
}

void Edit::Create(Control* parent, int x, int y, int w, int h) {
    CreateHandle(parent, L"EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, "", Align::None, x, y,
                 w, h);
}

bool Edit::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& r) {
    if (msg == WM_COMMAND && HIWORD(wp) == EN_CHANGE && onChange) {
        onChange();
        r = 0;
        return true;
    }
    return false;
}

void Memo::Create(Control* parent, Align a, int x, int y, int w, int h, bool readOnly, COLORREF back) {
    back_ = back;
    if (back != CLR_INVALID) brush_ = CreateSolidBrush(back);
    CreateHandle(parent, L"EDIT",
                 WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL |
                     // A dialog's default button would take Enter from a text the user writes.
                     (readOnly ? ES_READONLY : ES_WANTRETURN | WS_VSCROLL),
                 WS_EX_CLIENTEDGE, "", a, x, y, w, h);
}

Memo::~Memo() {
    if (brush_) DeleteObject(brush_);
}

bool Memo::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& r) {
    // A read-only edit asks for WM_CTLCOLORSTATIC, a writable one for WM_CTLCOLOREDIT.
    if ((msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLOREDIT) && brush_) {
        HDC dc = reinterpret_cast<HDC>(wp);
        SetBkColor(dc, back_);
        r = reinterpret_cast<LRESULT>(brush_);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// ComboBox

void ComboBox::Create(Control* parent, int x, int y, int w, int h) {
    CreateHandle(parent, L"COMBOBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, "", Align::None, x,
                 y, w, h);
}

int ComboBox::Count() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)); }

void ComboBox::SetItems(const std::vector<std::string>& cp932Items) {
    const int chosen = ItemIndex();
    SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : cp932Items) {
        std::wstring w = Widen(item);
        SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
    }
    if (chosen >= 0 && chosen < static_cast<int>(cp932Items.size())) SetItemIndex(chosen);
}

std::string ComboBox::ItemText(int index) const {
    const LRESULT n = SendMessageW(hwnd_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n == CB_ERR) return {};
    std::wstring w(static_cast<size_t>(n) + 1, L'\0');
    const LRESULT got = SendMessageW(hwnd_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(w.data()));
    w.resize(got == CB_ERR ? 0 : static_cast<size_t>(got));
    return Narrow(w);
}

int ComboBox::ItemIndex() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }

void ComboBox::SetItemIndex(int index) { SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

bool ComboBox::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& r) {
    if (msg == WM_COMMAND && HIWORD(wp) == CBN_SELCHANGE) {
        if (onChange) onChange();
        r = 0;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// StatusBar

void StatusBar::Create(Control* parent, int height, int firstPanelWidth) {
    firstPanelWidth_ = firstPanelWidth;
    // Without CCS_NORESIZE the bar would place and size itself, ignoring the layout.
    CreateHandle(parent, STATUSCLASSNAMEW, WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | SBARS_SIZEGRIP, 0, "",
                 Align::Bottom, 0, 0, 100, height);
    OnDpiChanged(Dpi());
}

void StatusBar::OnDpiChanged(int dpi) {
    int parts[2] = {ScaleToDpi(firstPanelWidth_, dpi), -1};
    SendMessageW(hwnd_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
}

void StatusBar::SetPanelText(int panel, const std::string& text) {
    std::wstring w = Widen(text);
    SendMessageW(hwnd_, SB_SETTEXTW, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(w.c_str()));
}

std::string StatusBar::PanelText(int panel) const {
    LRESULT n = SendMessageW(hwnd_, SB_GETTEXTLENGTHW, static_cast<WPARAM>(panel), 0);
    std::wstring w(static_cast<size_t>(LOWORD(n)) + 1, L'\0');
    SendMessageW(hwnd_, SB_GETTEXTW, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(w.data()));
    w.resize(LOWORD(n));
    return Narrow(w);
}

// ---------------------------------------------------------------------------------------------
// Splitter

void Splitter::Create(Control* parent, Align a, int size, COLORREF color, int minSize) {
    color_ = color;
    minSize_ = minSize;
    bool vertical = a == Align::Left || a == Align::Right;
    CreateHandle(parent, kSplitterClass, WS_VISIBLE, 0, "", a, 0, 0, vertical ? size : 10, vertical ? 10 : size);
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
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// PageControl

void PageControl::Create(Control* parent, int x, int y, int w, int h) {
    CreateHandle(parent, WC_TABCONTROLW, WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | TCS_MULTILINE | TCS_HOTTRACK,
                 WS_EX_CONTROLPARENT, "", Align::None, x, y, w, h);
}

Panel* PageControl::AddPage(const std::string& caption) {
    std::wstring w = Widen(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = w.data();
    int index = static_cast<int>(pages_.size());
    SendMessageW(hwnd_, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    auto page = std::make_unique<Panel>();
    page->Create(this, Align::Client, 0, 0, 10, 10, Panel::None, Panel::None);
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
