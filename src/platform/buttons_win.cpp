// Push buttons, check boxes, radio buttons and their group box.
#include "platform/buttons_win.h"

#include "platform/dpi_scale.h"
#include "platform/palette_win.h"

// ---------------------------------------------------------------------------------------------
// Buttons

void Button::Create(const CreateArgs& args) {
    CreateHandle(args.parent, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, args.caption, Align::None,
                 args.bounds);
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

void CheckBox::Create(const CreateArgs& args) {
    CreateHandle(args.parent, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, args.caption, Align::None,
                 args.bounds);
}

bool CheckBox::Checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetChecked(bool on) { SendMessageW(hwnd_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

void RadioButton::Create(const CreateArgs& args) {
    CreateHandle(args.parent, L"BUTTON",
                 WS_VISIBLE | BS_AUTORADIOBUTTON | (args.firstOfGroup ? WS_GROUP | WS_TABSTOP : 0), 0, args.caption,
                 Align::None, args.bounds);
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

void GroupBox::Create(const CreateArgs& args) {
    CreateHandle(args.parent, L"BUTTON", WS_VISIBLE | BS_GROUPBOX | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT,
                 args.caption, Align::None, args.bounds);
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
