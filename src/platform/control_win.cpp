/*
 * Ties control objects to Win32 windows: a window property leads from the HWND to its object, and
 * a replaced window procedure sends messages through Dispatch to the virtual handlers, then to
 * windowProc and the class's own procedure. Bounds are held twice, in pixels for the layout and in
 * 96-DPI units for a change of scale. RegisterControlClasses has to run before the first window is
 * created, since creation uses its instance and classes.
 */
#include "platform/control_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/application_win.h"
#include "platform/controls_internal_win.h"
#include "platform/dpi_scale.h"
#include "platform/encoding.h"

namespace {

const wchar_t kControlProp[] = L"QuelmarControl";

HINSTANCE g_instance = nullptr;
// Child ids are counted up for the whole process, so that Dispatch can find the one child a
// WM_MEASUREITEM means.
int g_nextId = 100;

}  // namespace

Control* ControlOf(HWND hwnd) {
    return hwnd ? static_cast<Control*>(GetPropW(hwnd, kControlProp)) : nullptr;
}

void RegisterControlClasses(HINSTANCE instance) {
    if (g_instance) return;
    g_instance = instance;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    wc.lpszClassName = kFormClass;
    RegisterClassExW(&wc);
    wc.hIcon = nullptr;
    wc.lpszClassName = kPanelClass;
    RegisterClassExW(&wc);
    wc.lpszClassName = kSplitterClass;
    wc.hbrBackground = nullptr;
    RegisterClassExW(&wc);
}

namespace {

// A font from a CP932 face name; height in pixels (negative for the character height).
HFONT MakeFont(const std::string& face, int height) {
    const std::wstring w = Widen(face);
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, w.c_str());
}

}  // namespace

ScaledFont::ScaledFont(std::string face, int size, FontUnit unit) : face_(std::move(face)), size_(size), unit_(unit) {}

ScaledFont::~ScaledFont() {
    for (const auto& made : made_) DeleteObject(made.second);
}

int ScaledFont::HeightFor(int dpi) const {
    // A point is 1/72 inch: 9 points give -12 at 96 DPI and -18 at 144. The minus asks CreateFontW
    // for the character height instead of the cell height.
    return unit_ == FontUnit::Points ? -MulDiv(size_, dpi, 72) : ScaleToDpi(size_, dpi);
}

HFONT ScaledFont::For(int dpi) const {
    for (const auto& made : made_)
        if (made.first == dpi) return made.second;
    HFONT font = MakeFont(face_, HeightFor(dpi));
    made_.emplace_back(dpi, font);
    return font;
}

// ---------------------------------------------------------------------------------------------
// Control

Control::~Control() {
    if (hwnd_) {
        // The window is unhooked before it is destroyed, so that the messages DestroyWindow sends
        // do not reach an object whose derived part is already gone.
        RemovePropW(hwnd_, kControlProp);
        if (classProc_) SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc_));
        // Children are destroyed with their parent window; only a top-level window is ours to end.
        if (!parent_) DestroyWindow(hwnd_);
    }
    // Done even when the window went first and hwnd_ is null; the parent object must still exist
    // at this point.
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
}

void Control::CreateHandle(Control* parent, const wchar_t* cls, DWORD style, DWORD exStyle,
                           const std::string& text, Align a, DesignRect bounds) {
    // Set before the scaling below, because Scale finds the DPI by climbing parent_ to the
    // top-level control.
    parent_ = parent;
    align = a;
    design_ = bounds;
    x_ = Scale(bounds.x); y_ = Scale(bounds.y); w_ = Scale(bounds.w); h_ = Scale(bounds.h);
    CreateWindowHandle(cls, style, exStyle, text);
    if (parent) {
        // A failed creation has thrown by now, so the list gains only controls with a window. Its
        // order is the order of the layout along one edge.
        parent->children_.push_back(this);
        if (InheritsParentFont() && parent->scaledFont_) SetFont(*parent->scaledFont_);
    }
    if (!windowProc) windowProc = [this](TMessage& m) { DefaultHandler(m); };
    AfterCreate();
    if (parent && a != Align::None) parent->Realign();
}

void Control::CreateWindowHandle(const wchar_t* cls, DWORD style, DWORD exStyle, const std::string& text,
                                 HWND owner) {
    HWND parentHwnd = parent_ ? parent_->hwnd_ : owner;
    HMENU id = parent_ ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(g_nextId++)) : nullptr;
    std::wstring wtext = Widen(text);
    hwnd_ = CreateWindowExW(exStyle, cls, wtext.c_str(), style | (parent_ ? WS_CHILD : 0), x_, y_, w_, h_,
                            parentHwnd, id, g_instance, nullptr);
    if (!hwnd_) throw std::runtime_error("CreateWindowEx failed");
    Subclass();
}

// The caller takes over the returned window (null if there was none); with hwnd_ cleared, the
// destructor leaves it alone.
HWND Control::DetachHandle() {
    HWND old = hwnd_;
    if (old) {
        RemovePropW(old, kControlProp);
        SetWindowLongPtrW(old, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc_));
    }
    hwnd_ = nullptr;
    return old;
}

void Control::Subclass() {
    // The property comes first, so that SubclassProc can find the object from the first message it
    // receives.
    SetPropW(hwnd_, kControlProp, this);
    classProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::SubclassProc)));
}

LRESULT CALLBACK Control::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Control* self = ControlOf(hwnd);
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    // A C++ exception must not travel through the system's own call frames, so it ends here and
    // the message yields 0.
    try {
        return self->Dispatch(msg, wp, lp);
    } catch (const std::exception& e) {
        // An error in an event handler goes to the default error box and the program goes on.
        ReportEventError(e);
    } catch (...) {
        ReportEventError(std::runtime_error("unknown error"));
    }
    return 0;
}

LRESULT Control::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
    // Notifications from child controls are handed to the child's own object.
    Control* child = nullptr;
    switch (msg) {
    case WM_COMMAND:
        if (lp) child = ControlOf(reinterpret_cast<HWND>(lp));
        break;
    case WM_NOTIFY:
        child = ControlOf(reinterpret_cast<NMHDR*>(lp)->hwndFrom);
        break;
    case WM_DRAWITEM:
        child = ControlOf(reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem);
        break;
    case WM_MEASUREITEM:
        // This message brings a control id and no HWND, so the child is looked up by the id it got
        // at creation.
        child = ControlOf(GetDlgItem(hwnd_, static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->CtlID)));
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        child = ControlOf(reinterpret_cast<HWND>(lp));
        break;
    default:
        break;
    }
    if (child && child != this) {
        LRESULT r = 0;
        if (child->HandleReflected(msg, wp, lp, r)) return r;
    }
    // A button used as a container (the group box) would answer colour requests of its
    // children with no brush at all, which paints them black.
    if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) return DefWindowProcW(hwnd_, msg, wp, lp);

    // Moves made by the user or the system update the stored bounds here, before the handlers run,
    // so that they read the new values.
    if (msg == WM_WINDOWPOSCHANGED) {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
        if (!(pos->flags & SWP_NOMOVE)) { x_ = pos->x; y_ = pos->y; }
        if (!(pos->flags & SWP_NOSIZE)) { w_ = pos->cx; h_ = pos->cy; }
    }

    TMessage m{msg, wp, lp, 0};
    // A handler may detach or replace the window; the remembered handle keeps the steps below tied
    // to the window that got the message.
    HWND hwnd = hwnd_;
    if (!HandleOwn(m)) Pass(m);

    if (msg == WM_SIZE && hwnd == hwnd_) {
        Realign();
        if (onResize) onResize();
    }
    // The last message a window gets: dropping the handle keeps the destructor from using a dead
    // window. A different handle set meanwhile stays.
    if (msg == WM_NCDESTROY) {
        RemovePropW(hwnd, kControlProp);
        if (hwnd_ == hwnd) hwnd_ = nullptr;
    }
    return m.Result;
}

void Control::DefaultHandler(TMessage& m) {
    if (!hwnd_) return;
    m.Result = CallWindowProcW(classProc_, hwnd_, m.Msg, m.WParam, m.LParam);
}

void Control::SetBounds(int x, int y, int w, int h) {
    x_ = x; y_ = y; w_ = w; h_ = h;
    design_ = {Unscale(x), Unscale(y), Unscale(w), Unscale(h)};
    if (hwnd_) MoveWindow(hwnd_, x, y, w, h, TRUE);
    if (parent_ && align != Align::None && !parent_->realigning_) parent_->Realign();
}

std::string Control::Text() const { return Narrow(WideText()); }

std::wstring Control::WideText() const {
    int n = GetWindowTextLengthW(hwnd_);
    std::wstring w(static_cast<size_t>(n) + 1, L'\0');
    // The reported length may exceed the real one, so the count returned here decides the final
    // size; the extra element makes room for the terminator.
    n = GetWindowTextW(hwnd_, w.data(), n + 1);
    w.resize(static_cast<size_t>(std::max(n, 0)));
    return w;
}

void Control::SetText(const std::string& cp932) {
    std::wstring w = Widen(cp932);
    SetWindowTextW(hwnd_, w.c_str());
}

void Control::SetDesignBounds(DesignRect bounds) {
    SetBounds(Scale(bounds.x), Scale(bounds.y), Scale(bounds.w), Scale(bounds.h));
    // SetBounds has just derived design_ from rounded pixels; the exact values replace it, so that
    // rounding does not add up over several DPI changes.
    design_ = bounds;
}

void Control::SetFont(const ScaledFont& font) {
    // The address is kept so that ApplyDpi can ask for another size later; the ScaledFont must
    // therefore outlive its use here.
    scaledFont_ = &font;
    font_ = font.For(Dpi());
    if (hwnd_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
}

int Control::Dpi() const {
    const Control* top = this;
    while (top->parent_) top = top->parent_;
    return top->dpi_;
}

int Control::Scale(int designPixels) const { return ScaleToDpi(designPixels, Dpi()); }
int Control::Unscale(int pixels) const { return UnscaleFromDpi(pixels, Dpi()); }

int Control::TextExtent(const std::string& cp932) const {
    if (!hwnd_) return 0;
    std::wstring w = Widen(cp932);
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    return static_cast<int>(size.cx);
}

int Control::FittingWidth() const { return TextExtent(Text()); }

// Works from design_ and not from the present pixels, so going from 96 to 144 DPI and back
// restores the same bounds. A top-level window is not moved here, only its descendants, and dpi_
// is not written: the new value travels down as the argument.
void Control::ApplyDpi(int dpi) {
    if (scaledFont_) {
        font_ = scaledFont_->For(dpi);
        if (hwnd_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    if (parent_ && hwnd_) {
        x_ = ScaleToDpi(design_.x, dpi); y_ = ScaleToDpi(design_.y, dpi);
        w_ = ScaleToDpi(design_.w, dpi); h_ = ScaleToDpi(design_.h, dpi);
        MoveWindow(hwnd_, x_, y_, w_, h_, FALSE);
    }
    OnDpiChanged(dpi);
    for (Control* c : children_) c->ApplyDpi(dpi);
}

void Control::RealignTree() {
    // The parent goes first, since a child's client area is settled only when its parent has
    // placed it.
    Realign();
    for (Control* c : children_) c->RealignTree();
}

void Control::SetVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }
void Control::SetEnabled(bool enabled) { EnableWindow(hwnd_, enabled ? TRUE : FALSE); }
void Control::SetFocus() { ::SetFocus(hwnd_); }
bool Control::Focused() const { return hwnd_ && GetFocus() == hwnd_; }
RECT Control::ScreenRect() const {
    RECT rc{};
    GetWindowRect(hwnd_, &rc);
    return rc;
}

void Control::BringToTop() { SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }

void Control::ClipSiblings() {
    SetWindowLongPtrW(hwnd_, GWL_STYLE, GetWindowLongPtrW(hwnd_, GWL_STYLE) | WS_CLIPSIBLINGS);
}

HeldPainting::HeldPainting(const Control& control) {
    // Turning the painting on again shows a window: a hidden one is left alone.
    if (!control.Handle() || !IsWindowVisible(control.Handle())) return;
    held_ = control.Handle();
    SendMessageW(held_, WM_SETREDRAW, FALSE, 0);
}

HeldPainting::~HeldPainting() {
    // The window may have been destroyed while its painting was held.
    if (!held_ || !IsWindow(held_)) return;
    SendMessageW(held_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(held_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void Control::Invalidate() { InvalidateRect(hwnd_, nullptr, TRUE); }
void Control::Update() { UpdateWindow(hwnd_); }

RECT Control::AlignRect() const {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    InflateRect(&rc, -inset_, -inset_);
    return rc;
}

bool Control::LayoutHeld() const {
    const Control* top = this;
    while (top->parent_) top = top->parent_;
    return top->layoutHeld_;
}

// Edges are served in the fixed order below, each child cutting its strip off what is left. In a
// 200 x 100 area, a top child of height 20 gets (0, 0, 200, 20), a left one of width 50 gets (0,
// 20, 50, 80), and the client child the remaining (50, 20, 150, 80). The flag stops a nested call
// while children are being moved.
void Control::Realign() {
    if (!hwnd_ || realigning_ || LayoutHeld()) return;
    realigning_ = true;
    RECT r = AlignRect();
    auto place = [](Control* c, int x, int y, int w, int h) {
        c->x_ = x; c->y_ = y; c->w_ = std::max(w, 0); c->h_ = std::max(h, 0);
        MoveWindow(c->hwnd_, c->x_, c->y_, c->w_, c->h_, TRUE);
    };
    for (Align a : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
        for (Control* c : children_) {
            // Visibility is not asked: a hidden aligned child still takes its room.
            if (c->align != a || !c->hwnd_) continue;
            switch (a) {
            case Align::Top:
                place(c, r.left, r.top, r.right - r.left, c->h_);
                // Read after the move: if the window settled on another height, Dispatch has
                // already stored it in h_.
                r.top += c->h_;
                break;
            case Align::Bottom:
                place(c, r.left, r.bottom - c->h_, r.right - r.left, c->h_);
                r.bottom -= c->h_;
                break;
            case Align::Left:
                place(c, r.left, r.top, c->w_, r.bottom - r.top);
                r.left += c->w_;
                break;
            case Align::Right:
                place(c, r.right - c->w_, r.top, c->w_, r.bottom - r.top);
                r.right -= c->w_;
                break;
            case Align::Client:
                place(c, r.left, r.top, r.right - r.left, r.bottom - r.top);
                break;
            default:
                break;
            }
        }
    }
    realigning_ = false;
}
