// Captions, single- and multi-line edits, and the drop-down list.
#include "platform/text_controls_win.h"

#include "platform/encoding.h"
#include "platform/palette_win.h"

// ---------------------------------------------------------------------------------------------
// Static text, edits, memo

void StaticText::Create(const CreateArgs& args) {
    CreateHandle(args.parent, L"STATIC",
                 WS_VISIBLE | SS_NOPREFIX | (args.centred ? SS_CENTER : SS_LEFT) | (args.sunken ? SS_SUNKEN : 0), 0,
                 args.caption, args.align, args.bounds);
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

void Edit::Create(const CreateArgs& args) {
    CreateHandle(args.parent, L"EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, "", Align::None,
                 args.bounds);
}

bool Edit::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& r) {
    if (msg == WM_COMMAND && HIWORD(wp) == EN_CHANGE && onChange) {
        onChange();
        r = 0;
        return true;
    }
    return false;
}

void Memo::Create(const CreateArgs& args) {
    back_ = args.back;
    if (back_ != CLR_INVALID) brush_ = CreateSolidBrush(back_);
    CreateHandle(args.parent, L"EDIT",
                 WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL |
                     // A dialog's default button would take Enter from a text the user writes.
                     (args.readOnly ? ES_READONLY : ES_WANTRETURN | WS_VSCROLL),
                 WS_EX_CLIENTEDGE, "", args.align, args.bounds);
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

void ComboBox::Create(const CreateArgs& args) {
    CreateHandle(args.parent, L"COMBOBOX", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, "",
                 Align::None, args.bounds);
}


void ComboBox::SetItems(const std::vector<std::string>& cp932Items) {
    const int chosen = ItemIndex();
    SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : cp932Items) {
        std::wstring w = Widen(item);
        SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
    }
    if (chosen >= 0 && chosen < static_cast<int>(cp932Items.size())) SetItemIndex(chosen);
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
