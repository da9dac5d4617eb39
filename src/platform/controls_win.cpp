/*
 * Builds forms, panels, buttons, edits, lists, status bars, splitters and tab pages on one base
 * class that links an object to its HWND by a window property and a replaced window procedure. A
 * message enters SubclassProc and goes to Dispatch, which offers child notifications to the
 * child's HandleReflected, then tries the control's own HandleOwn and hands the rest on towards
 * the class's procedure. Sizes are plain pixels; Realign shares a parent's area out among its
 * aligned children and runs again on each resize. RegisterControlClasses must come first, as
 * window creation uses its instance and classes.
 */
#include "platform/controls_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/application_win.h"
#include "platform/encoding.h"

namespace {

const wchar_t kControlProp[] = L"QuelmarControl";
const wchar_t kFormClass[] = L"QuelmarForm";
const wchar_t kPanelClass[] = L"QuelmarPanel";
const wchar_t kSplitterClass[] = L"QuelmarSplitter";

HINSTANCE g_instance = nullptr;
// Counted up across the process and given to child windows as their ids, by which WM_MEASUREITEM
// is traced back to a child.
int g_nextId = 100;

Control* ControlOf(HWND hwnd) {
    return hwnd ? static_cast<Control*>(GetPropW(hwnd, kControlProp)) : nullptr;
}

}  // namespace

HINSTANCE AppInstance() { return g_instance; }

void RegisterControlClasses(HINSTANCE instance) {
    // The instance doubles as the mark that the classes exist; a second call changes nothing.
    if (g_instance) return;
    g_instance = instance;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class takes a system colour as its index plus one, since index 0 would otherwise read as
    // no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    wc.lpszClassName = kFormClass;
    RegisterClassExW(&wc);
    wc.hIcon = nullptr;
    wc.lpszClassName = kPanelClass;
    RegisterClassExW(&wc);
    wc.lpszClassName = kSplitterClass;
    // With no class brush the default procedure erases nothing; Splitter::HandleOwn fills the area
    // in its own colour.
    wc.hbrBackground = nullptr;
    RegisterClassExW(&wc);
}

OwnedFont& OwnedFont::operator=(OwnedFont&& other) noexcept {
    // Without this test, assigning an object to itself would delete the font and keep its dead
    // handle. Emptying the source below leaves one owner to delete the font.
    if (this != &other) {
        if (font_) DeleteObject(font_);
        font_ = other.font_;
        other.font_ = nullptr;
    }
    return *this;
}

OwnedFont::~OwnedFont() {
    if (font_) DeleteObject(font_);
}

OwnedFont MakeFont(const std::string& face, int height, int weight, bool italic, bool underline,
                   bool strikeOut, BYTE charset, BYTE pitch) {
    std::wstring w = Widen(face);
    return OwnedFont(CreateFontW(height, 0, 0, 0, weight, italic, underline, strikeOut, charset,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitch, w.c_str()));
}

// The negative value asks for the character height: 10 points at 96 pixels per inch are 13.33,
// rounded by MulDiv to 13, so the result is -13.
int FontHeightForPoints(int points, int pixelsPerInch) { return -MulDiv(points, pixelsPerInch, 72); }

// ---------------------------------------------------------------------------------------------
// Control

Control::~Control() {
    if (hwnd_) {
        // Unhooking comes before DestroyWindow, whose messages would otherwise be dispatched to an
        // object with its derived part already destroyed.
        RemovePropW(hwnd_, kControlProp);
        if (classProc_) SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc_));
        // Children are destroyed with their parent window; only a top-level window is ours to end.
        if (!parent_) DestroyWindow(hwnd_);
    }
    // Also needed when the window is gone already, or the parent would keep a dangling pointer in
    // its layout list. The parent object has to be alive here.
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
}

void Control::CreateHandle(Control* parent, const wchar_t* cls, DWORD style, DWORD exStyle,
                           const std::string& text, Align a, int x, int y, int w, int h) {
    parent_ = parent;
    align = a;
    x_ = x; y_ = y; w_ = w; h_ = h;
    CreateWindowHandle(cls, style, exStyle, text);
    if (parent) {
        // Joining the list after the window exists means that a creation that throws leaves no
        // entry behind.
        parent->children_.push_back(this);
        // Takes the handle the parent has now; a later SetFont on the parent does not reach its
        // children.
        if (InheritsParentFont()) SetFont(parent->font_);
    }
    // A windowProc assigned before creation is kept.
    if (!windowProc) windowProc = [this](TMessage& m) { DefaultHandler(m); };
    AfterCreate();
    // The layout comes last, so that a size changed in AfterCreate is taken into account.
    if (parent && a != Align::None) parent->Realign();
}

void Control::CreateWindowHandle(const wchar_t* cls, DWORD style, DWORD exStyle, const std::string& text,
                                 HWND owner) {
    HWND parentHwnd = parent_ ? parent_->hwnd_ : owner;
    // For a child window the menu argument of CreateWindowExW carries its id; a top-level window
    // starts without a menu.
    HMENU id = parent_ ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(g_nextId++)) : nullptr;
    std::wstring wtext = Widen(text);
    hwnd_ = CreateWindowExW(exStyle, cls, wtext.c_str(), style | (parent_ ? WS_CHILD : 0), x_, y_, w_, h_,
                            parentHwnd, id, g_instance, nullptr);
    if (!hwnd_) throw std::runtime_error("CreateWindowEx failed");
    // The messages sent during creation, such as WM_CREATE, have gone to the class procedure by
    // now; the object sees what follows.
    Subclass();
}

// Passes the window to the caller, or null when there is none. The destructor then finds hwnd_
// empty and does not destroy it.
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
    // Stored before the procedure is exchanged, because SubclassProc relies on it from its first
    // message on.
    SetPropW(hwnd_, kControlProp, this);
    classProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::SubclassProc)));
}

LRESULT CALLBACK Control::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Control* self = ControlOf(hwnd);
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    // Exceptions may not cross the system code that called this procedure, so they are reported
    // here and the message returns 0.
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
        // A null lParam marks a menu or accelerator command, which belongs to no child and is left
        // to the form.
        if (lp) child = ControlOf(reinterpret_cast<HWND>(lp));
        break;
    case WM_NOTIFY:
        child = ControlOf(reinterpret_cast<NMHDR*>(lp)->hwndFrom);
        break;
    case WM_DRAWITEM:
        child = ControlOf(reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem);
        break;
    case WM_MEASUREITEM:
        // The structure names the control by id alone, so GetDlgItem turns it into a window first.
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
    // A child that declines leaves the message to this control's own handling below.
    if (child && child != this) {
        LRESULT r = 0;
        if (child->HandleReflected(msg, wp, lp, r)) return r;
    }
    // A button used as a container (the group box) would answer colour requests of its
    // children with no brush at all, which paints them black.
    if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) return DefWindowProcW(hwnd_, msg, wp, lp);

    // Keeps the stored bounds true when the user or the system moves the window; flags tell which
    // half of the structure is valid. The handlers below then read the new bounds.
    if (msg == WM_WINDOWPOSCHANGED) {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
        if (!(pos->flags & SWP_NOMOVE)) { x_ = pos->x; y_ = pos->y; }
        if (!(pos->flags & SWP_NOSIZE)) { w_ = pos->cx; h_ = pos->cy; }
    }

    TMessage m{msg, wp, lp, 0};
    // Kept because a handler may destroy or detach the window, after which hwnd_ no longer names
    // the one that got this message.
    HWND hwnd = hwnd_;
    if (!HandleOwn(m)) Pass(m);

    if (msg == WM_SIZE && hwnd == hwnd_) {
        // The children are placed before onResize runs, so its handler finds their new bounds.
        Realign();
        if (onResize) onResize();
    }
    // No message follows this one for the window. Clearing hwnd_ makes the destructor and
    // DefaultHandler pass it by.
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
    if (hwnd_) MoveWindow(hwnd_, x, y, w, h, TRUE);
    // An aligned child changes the space of its siblings, so the parent lays out again, unless
    // this call comes from within that very layout.
    if (parent_ && align != Align::None && !parent_->realigning_) parent_->Realign();
}

std::string Control::Text() const {
    int n = GetWindowTextLengthW(hwnd_);
    std::wstring w(static_cast<size_t>(n) + 1, L'\0');
    // The length asked for first can be larger than the text, so the copied count sets the final
    // size. One more element holds the terminator.
    n = GetWindowTextW(hwnd_, w.data(), n + 1);
    w.resize(static_cast<size_t>(std::max(n, 0)));
    return Narrow(w);
}

void Control::SetText(const std::string& cp932) {
    std::wstring w = Widen(cp932);
    SetWindowTextW(hwnd_, w.c_str());
}

void Control::SetFont(HFONT font) {
    font_ = font;
    // A null font is remembered, but the window keeps the font it has.
    if (hwnd_ && font) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// IsWindowVisible also looks at the parents, so a control on a hidden tab page counts as not
// visible.
bool Control::Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
void Control::SetVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }
void Control::SetFocus() { ::SetFocus(hwnd_); }
bool Control::Focused() const { return hwnd_ && GetFocus() == hwnd_; }
void Control::Invalidate() { InvalidateRect(hwnd_, nullptr, TRUE); }
void Control::Update() { UpdateWindow(hwnd_); }

RECT Control::AlignRect() const {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    // An inset of 2 turns a 100 x 50 client area into the rectangle from (2, 2) to (98, 48), which
    // keeps aligned children off the bevels.
    InflateRect(&rc, -inset_, -inset_);
    return rc;
}

// Serves top, bottom, left, right and client in that order, whatever the order of creation, which
// decides only among children on the same edge. In a 300 x 200 area, a bottom child of height 20
// gets (0, 180, 300, 20); a right one of width 100 then gets (200, 0, 100, 180), and the client
// child (0, 0, 200, 180). Nested calls return at once.
void Control::Realign() {
    if (!hwnd_ || realigning_) return;
    realigning_ = true;
    RECT r = AlignRect();
    auto place = [](Control* c, int x, int y, int w, int h) {
        // Once earlier children have used up the area, the rest can be negative; it is held at 0.
        c->x_ = x; c->y_ = y; c->w_ = std::max(w, 0); c->h_ = std::max(h, 0);
        MoveWindow(c->hwnd_, c->x_, c->y_, c->w_, c->h_, TRUE);
    };
    for (Align a : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
        for (Control* c : children_) {
            // Hidden children are laid out too, so a tab page has its right size before it is
            // shown.
            if (c->align != a || !c->hwnd_) continue;
            switch (a) {
            case Align::Top:
                place(c, r.left, r.top, r.right - r.left, c->h_);
                // The height is read again after the move, since a window that chose another
                // height has had it stored by Dispatch.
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
                // Nothing is cut off here, so several client children share the same rectangle, as
                // tab pages do.
                place(c, r.left, r.top, r.right - r.left, r.bottom - r.top);
                break;
            default:
                break;
            }
        }
    }
    realigning_ = false;
}

// ---------------------------------------------------------------------------------------------
// Form

void Form::Create(const std::string& caption, DWORD style, DWORD exStyle, int x, int y, int w, int h,
                  HWND owner) {
    x_ = x; y_ = y; w_ = w; h_ = h;
    // WS_EX_CONTROLPARENT lets the dialog keyboard navigation step into the form's children.
    CreateWindowHandle(kFormClass, style, exStyle | WS_EX_CONTROLPARENT, caption, owner);
    // Set without a test, unlike in CreateHandle: a windowProc assigned before Create is replaced.
    windowProc = [this](TMessage& m) { DefaultHandler(m); };
}

// Handlers are tried in the order they were added and the first one for a message ends its
// handling, before the form's own cases for WM_CLOSE or menu commands. Message 0 matches none.
void Form::AddMessageHandler(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> handler) {
    messageHandlers_.emplace_back(msg, std::move(handler));
}

void Form::SetMenu(HMENU menu) { ::SetMenu(hwnd_, menu); }

// Posted and not sent, so the call returns at once and the closing runs from the message loop,
// after the present handler has finished.
void Form::Close() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

void Form::Show() {
    ShowWindow(hwnd_, SW_SHOW);
    if (!shown_) {
        // Marked before the call, so that a Show from inside onShow does not start it a second
        // time.
        shown_ = true;
        if (onShow) onShow();
    }
}

bool Form::Maximized() const { return IsZoomed(hwnd_); }
bool Form::Minimized() const { return IsIconic(hwnd_); }

RECT Form::PersistentBounds() const {
    RECT rc{};
    // A minimized window is parked away from its usual place, so its restored rectangle is taken
    // instead of the present one.
    if (IsIconic(hwnd_)) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof(wp);
        GetWindowPlacement(hwnd_, &wp);
        rc = wp.rcNormalPosition;
    } else {
        GetWindowRect(hwnd_, &rc);
    }
    return rc;
}

void Form::ClientSize(int& w, int& h) const {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
    w = rc.right;
    h = rc.bottom;
}

void Form::SetClientSize(int w, int h) {
    // The rectangle grows outwards from the client area: with a border of 8 and a top edge of 31,
    // 400 x 300 becomes (-8, -31) to (408, 308), so the window is made 416 x 339.
    RECT rc{0, 0, w, h};
    AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), GetMenu(hwnd_) != nullptr,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
    SetBounds(x_, y_, rc.right - rc.left, rc.bottom - rc.top);
}

int Form::AddMenuItem(HMENU menu, const std::string& caption, std::function<void()> onClick) {
    // The id is the handler's index plus 1000: the third item gets 1002, and HandleOwn subtracts
    // 1000 to find index 2. Entries of menuCommands must therefore not be removed or reordered. An
    // empty function is allowed and keeps its place.
    int id = 1000 + static_cast<int>(menuCommands.size());
    menuCommands.push_back(std::move(onClick));
    std::wstring w = Widen(caption);
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), w.c_str());
    return id;
}

bool Form::HandleOwn(TMessage& m) {
    // A handler must not add another one while it runs, since the list being walked could move in
    // memory.
    for (const auto& [msg, handler] : messageHandlers_) {
        if (msg != 0 && msg == m.Msg) {
            m.Result = handler(m.WParam, m.LParam);
            return true;
        }
    }
    switch (m.Msg) {
    case WM_COMMAND:
        // Commands from controls carry their HWND in lParam, so a control id of 1000 or more is
        // not taken for a menu item. A high word of 0 means a menu choice.
        if (m.LParam == 0 && HIWORD(m.WParam) == 0) {
            int index = LOWORD(m.WParam) - 1000;
            if (index >= 0 && index < static_cast<int>(menuCommands.size()) && menuCommands[static_cast<size_t>(index)]) {
                menuCommands[static_cast<size_t>(index)]();
                return true;
            }
        }
        return false;
    case WM_CLOSE: {
        // The message counts as handled even when the closing is refused; passed on, it would
        // destroy the window by default. Hiding leaves the window in place and does not call
        // onDestroy.
        bool canClose = true;
        if (onCloseQuery) onCloseQuery(canClose);
        if (canClose && hideOnClose) {
            ShowWindow(hwnd_, SW_HIDE);
        } else if (canClose) {
            // Called while the window and its controls still exist, so their contents can be read
            // one last time.
            if (onDestroy) onDestroy();
            DestroyWindow(hwnd_);
        }
        return true;
    }
    case WM_QUERYENDSESSION: {
        bool canClose = true;
        if (onCloseQuery) onCloseQuery(canClose);
        // Asks the same question as closing but destroys nothing; a result of 0 objects to the end
        // of the session.
        m.Result = canClose;
        return true;
    }
    case WM_EXITSIZEMOVE:
        if (onExitSizeMove) {
            // The handler gets the message itself and is responsible for its result, as the
            // default procedure is not called afterwards.
            onExitSizeMove(m);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Panel

void Panel::Create(Control* parent, Align a, int x, int y, int w, int h, Bevel inner, Bevel outer, COLORREF color) {
    inner_ = inner;
    outer_ = outer;
    color_ = color;
    // One pixel for each bevel, matching what HandleOwn draws: with both, aligned children start 2
    // pixels inside the edge.
    inset_ = (inner != None ? 1 : 0) + (outer != None ? 1 : 0);
    CreateHandle(parent, kPanelClass, WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, "", a,
                 x, y, w, h);
}

bool Panel::HandleOwn(TMessage& m) {
    if (m.Msg == WM_ERASEBKGND) {
        RECT rc;
        GetClientRect(hwnd_, &rc);
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        // CLR_INVALID stands for the system's button face, asked for at each erasing so that a
        // changed colour scheme is followed. That brush belongs to the system and is not deleted.
        if (color_ != CLR_INVALID) {
            HBRUSH b = CreateSolidBrush(color_);
            FillRect(dc, &rc, b);
            DeleteObject(b);
        } else {
            FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        }
        // The outer bevel is drawn first, then the rectangle shrinks by a pixel and the inner one
        // is drawn within it.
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
    // A button reports its click to the parent window, whose Dispatch brings it back here; the
    // notification code is in the high word.
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
        Click();
        r = 0;
        return true;
    }
    return false;
}

void CheckBox::Create(Control* parent, const std::string& caption, int x, int y, int w, int h) {
    CreateHandle(parent, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, caption, Align::None, x, y, w, h);
}

bool CheckBox::Checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetChecked(bool on) {
    // Setting the state by message raises no click notification, so Click is called by hand, but
    // just for a real change. A handler thus runs for changes made by code as well as by the user.
    if (Checked() == on) return;
    SendMessageW(hwnd_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    Click();
}

void RadioButton::Create(Control* parent, const std::string& caption, int x, int y, int w, int h, bool firstOfGroup) {
    // WS_GROUP starts a new group, within which the system clears the other buttons on a click.
    // The first button also takes the tab stop.
    CreateHandle(parent, L"BUTTON", WS_VISIBLE | BS_AUTORADIOBUTTON | (firstOfGroup ? WS_GROUP | WS_TABSTOP : 0), 0,
                 caption, Align::None, x, y, w, h);
}

bool RadioButton::Checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void RadioButton::SetChecked(bool on) {
    SendMessageW(hwnd_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    // BM_SETCHECK leaves the other buttons as they are, so they are cleared here. The loop covers
    // the radio buttons of the whole parent and does not look at WS_GROUP; separate groups need
    // separate parents. No Click follows, unlike in CheckBox.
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

bool GroupBox::HandleOwn(TMessage& m) {
    // The group box paints only its frame and caption; with its parent clipping children, the
    // inside would stay unpainted behind the radio buttons.
    if (m.Msg == WM_ERASEBKGND) {
        RECT rc;
        GetClientRect(hwnd_, &rc);
        FillRect(reinterpret_cast<HDC>(m.WParam), &rc, GetSysColorBrush(COLOR_BTNFACE));
        m.Result = 1;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Static text, edits, memo

void StaticText::Create(Control* parent, const std::string& caption, Align a, int x, int y, int w, int h,
                        bool centred, bool sunken) {
    // SS_NOPREFIX shows an ampersand as it is, instead of underlining the next letter.
    CreateHandle(parent, L"STATIC", WS_VISIBLE | SS_NOPREFIX | (centred ? SS_CENTER : SS_LEFT) | (sunken ? SS_SUNKEN : 0),
                 0, caption, a, x, y, w, h);
}

bool StaticText::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& r) {
    if (msg == WM_CTLCOLORSTATIC) {
        HDC dc = reinterpret_cast<HDC>(wp);
        // The text background and the returned brush need the same colour, or the letters would
        // stand in boxes. The system owns the brush.
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        r = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    return false;
}

void Edit::Create(Control* parent, int x, int y, int w, int h) {
    // Without ES_AUTOHSCROLL the typed text could not go beyond the width of the box.
    CreateHandle(parent, L"EDIT", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, "", Align::None, x, y,
                 w, h);
}

void Memo::Create(Control* parent, Align a, int x, int y, int w, int h, bool readOnly, COLORREF back) {
    back_ = back;
    // Made before the window, which may ask for its colour at its first painting. With CLR_INVALID
    // no brush is made and the edit keeps its usual background.
    if (back != CLR_INVALID) brush_ = CreateSolidBrush(back);
    CreateHandle(parent, L"EDIT",
                 WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | (readOnly ? ES_READONLY : 0),
                 WS_EX_CLIENTEDGE, "", a, x, y, w, h);
}

Memo::~Memo() {
    // The window was merely lent the brush, so deleting it falls to this object.
    if (brush_) DeleteObject(brush_);
}

bool Memo::HandleReflected(UINT msg, WPARAM wp, LPARAM, LRESULT& r) {
    // A read-only edit asks for WM_CTLCOLORSTATIC, a writable one for WM_CTLCOLOREDIT.
    if ((msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLOREDIT) && brush_) {
        HDC dc = reinterpret_cast<HDC>(wp);
        // Covers the background behind the letters; the brush covers the rest of the edit.
        SetBkColor(dc, back_);
        r = reinterpret_cast<LRESULT>(brush_);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// ListBox

int DrawItemEvent::TextWidth(const std::string& cp932) const {
    // Measured in the font selected into dc; ListBox::HandleReflected selects the list's font
    // before it calls onDrawItem.
    std::wstring w = Widen(cp932);
    SIZE size{};
    GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
    return static_cast<int>(size.cx);
}

void DrawItemEvent::PaintText(const std::string& cp932, COLORREF back, COLORREF text, int indent) const {
    // The whole entry is filled first, so nothing of the earlier content or selection remains; the
    // text is then clipped to the entry.
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    SetBkColor(dc, back);
    SetTextColor(dc, text);
    std::wstring w = Widen(cp932);
    ExtTextOutW(dc, rect.left + indent, rect.top, ETO_CLIPPED | ETO_OPAQUE, &rect, w.c_str(),
                static_cast<UINT>(w.size()), nullptr);
}

void ListBox::Create(Control* parent, Align a, int x, int y, int w, int h) {
    // The list keeps the strings for keyboard search while the drawing is left to onDrawItem.
    // Without LBS_NOINTEGRALHEIGHT it would shrink to whole rows and leave a gap in the layout.
    CreateHandle(parent, L"LISTBOX",
                 WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                     LBS_NOINTEGRALHEIGHT,
                 WS_EX_CLIENTEDGE, "", a, x, y, w, h);
    // WM_MEASUREITEM is sent while the window is being created and not yet linked to this object,
    // so the height has to be set again here.
    SetItemHeight(itemHeight_);
}

int ListBox::Count() const { return static_cast<int>(SendMessageW(hwnd_, LB_GETCOUNT, 0, 0)); }

void ListBox::SetItems(const std::vector<std::string>& cp932Items) {
    // Emptying the list loses the selection. It returns at the same index, not the same text:
    // index 4 is dropped when the new list has three entries.
    const int selected = ItemIndex();
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : cp932Items) {
        // The text lets the list find entries by their first letters; drawing uses the entries.
        std::wstring w = Widen(item);
        SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
    }
    if (selected >= 0 && selected < static_cast<int>(cp932Items.size())) SetItemIndex(selected);
    // Switching the redrawing on does not repaint by itself, hence the Invalidate after it.
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    Invalidate();
}

int ListBox::ItemIndex() const { return static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)); }

// An index of -1 clears the selection. The list sends no selection notification for a change made
// this way.
void ListBox::SetItemIndex(int index) { SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(index), 0); }

int ListBox::ItemAtPos(POINT pt) const {
    LRESULT r = SendMessageW(hwnd_, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    if (HIWORD(r) != 0) return -1;  // outside the client area or below the last entry
    int index = LOWORD(r);
    if (index >= Count()) return -1;
    // The list answers with the nearest entry, even for the empty space below the last one. With
    // three rows of 16 pixels, y = 60 gives index 2, whose rectangle ends at 48, so the result is
    // -1.
    RECT rc = ItemRect(index);
    return PtInRect(&rc, pt) ? index : -1;
}

RECT ListBox::ItemRect(int index) const {
    RECT rc{};
    SendMessageW(hwnd_, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    return rc;
}

int ListBox::ItemHeight() const { return itemHeight_; }

void ListBox::SetItemHeight(int h) {
    itemHeight_ = h;
    // Fixed owner-draw: the height of index 0 is the height of every entry.
    SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, MAKELPARAM(h, 0));
    Invalidate();
}

void ListBox::BeginDrag() {
    // Nothing is dragged yet: WM_MOUSEMOVE starts the drag once the mouse has gone far enough with
    // the left button held. The start is kept in screen coordinates, like the positions it is
    // compared with.
    dragState_ = DragState::Pending;
    GetCursorPos(&dragStart_);
}

ListBox* ListBox::DropTargetAt(POINT screenPt, POINT& clientPt) {
    // While a drag holds the capture, mouse messages go to the source list wherever the pointer
    // is, so the window under it is looked up. clientPt is set only when a list is found.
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
            // The signed macros matter, as a coordinate can be negative on a captured mouse. The
            // handler gets 0 for the left button and 1 for the right.
            POINT pt{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
            onMouseDown(m.Msg == WM_LBUTTONDOWN ? 0 : 1, pt);
        }
        // The message has been passed on already; returning false would give it to the list twice.
        return true;
    }
    case WM_MOUSEMOVE: {
        if (dragState_ == DragState::None) return false;
        POINT screen;
        GetCursorPos(&screen);
        if (dragState_ == DragState::Pending) {
            // The button was released without this list seeing it, so the waiting drag is given
            // up.
            if (!(m.WParam & MK_LBUTTON)) {
                dragState_ = DragState::None;
                return false;
            }
            // Below the system's drag distance in both directions the press still counts as a
            // click: with a distance of 4, 3 pixels do not start a drag.
            if (std::abs(screen.x - dragStart_.x) < GetSystemMetrics(SM_CXDRAG) &&
                std::abs(screen.y - dragStart_.y) < GetSystemMetrics(SM_CYDRAG))
                return true;
            dragState_ = DragState::Dragging;
            // From here the moves and the release arrive at this list, even over another window.
            SetCapture(hwnd_);
        }
        POINT client;
        ListBox* target = DropTargetAt(screen, client);
        // Refusal is the default, so a place without a list, or a list without onDragOver, shows
        // the forbidden cursor.
        bool accept = false;
        if (target && target->onDragOver) target->onDragOver(this, client, accept);
        // WM_SETCURSOR is not sent while the mouse is captured, so the cursor is set at each move.
        SetCursor(LoadCursorW(nullptr, accept ? IDC_ARROW : IDC_NO));
        // While the mouse is ours the list must not move its selection along with it.
        return true;
    }
    case WM_LBUTTONUP: {
        if (dragState_ == DragState::Dragging) {
            // Cleared before the capture is released, so that the resulting WM_CAPTURECHANGED
            // finds no drag in progress.
            dragState_ = DragState::None;
            POINT screen;
            GetCursorPos(&screen);
            POINT client;
            ListBox* target = DropTargetAt(screen, client);
            // The list gets its button release too, to end the mouse tracking it began at the
            // press.
            Pass(m);
            ReleaseCapture();
            bool accept = false;
            // Asked again for the exact place of the release. accept can turn true only through a
            // target, so the next line needs no null test.
            if (target && target->onDragOver) target->onDragOver(this, client, accept);
            if (accept && target->onDragDrop) target->onDragDrop(this, client);
            return true;
        }
        dragState_ = DragState::None;
        return false;
    }
    case WM_CAPTURECHANGED:
        // Another window has taken the mouse, so the drag ends without a drop. The handle is
        // compared because taking the capture anew for this same window must not end it.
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
            // onDrawItem measures and draws in the list's own font; the device context is handed
            // back as it came.
            HGDIOBJ oldFont = SelectObject(dis->hDC, font_);
            // The focus rectangle is never drawn: a focus change repaints the entry plainly.
            onDrawItem({dis->hDC, dis->rcItem, static_cast<int>(dis->itemID), (dis->itemState & ODS_SELECTED) != 0,
                        client.right, GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT),
                        GetSysColor(COLOR_WINDOWTEXT)});
            SelectObject(dis->hDC, oldFont);
        }
        // Reported as drawn even without a handler, in which case the entry stays blank.
        r = TRUE;
        return true;
    }
    case WM_MEASUREITEM: {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = static_cast<UINT>(itemHeight_);
        r = TRUE;
        return true;
    }
    case WM_COMMAND:
        // Other notifications, such as a changed selection, are declined and go on to the parent's
        // own handling.
        if (HIWORD(wp) == LBN_DBLCLK && onDblClick) {
            onDblClick();
            r = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// StatusBar

void StatusBar::Create(Control* parent, int height, int firstPanelWidth) {
    firstPanelWidth_ = firstPanelWidth;
    // Without CCS_NORESIZE the bar would place and size itself, ignoring the layout.
    CreateHandle(parent, STATUSCLASSNAMEW, WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | SBARS_SIZEGRIP, 0, "",
                 Align::Bottom, 0, 0, 100, height);
    // The values are right edges, not widths: with 200, the first panel runs from 0 to 200, and -1
    // stretches the second to the end of the bar.
    int parts[2] = {firstPanelWidth, -1};
    SendMessageW(hwnd_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
}

void StatusBar::SetPanelText(int panel, const std::string& text) {
    std::wstring w = Widen(text);
    SendMessageW(hwnd_, SB_SETTEXTW, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(w.c_str()));
}

std::string StatusBar::PanelText(int panel) const {
    LRESULT n = SendMessageW(hwnd_, SB_GETTEXTLENGTHW, static_cast<WPARAM>(panel), 0);
    // The low word of the answer is the length, the high word the drawing style. The buffer has
    // one element more for the terminator, cut off again below.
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
    // The 10 is a passing value: the layout stretches the splitter along its edge and keeps just
    // its thickness.
    CreateHandle(parent, kSplitterClass, WS_VISIBLE, 0, "", a, 0, 0, vertical ? size : 10, vertical ? 10 : size);
}

// The list is in creation order, so the control to be resized must be created before its splitter.
// For a left list, a left splitter and a client memo, the list is found; null means that nothing
// precedes it on that edge.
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
        // Handled here because the default procedure would put the class's arrow back.
        SetCursor(LoadCursorW(nullptr, vertical ? IDC_SIZEWE : IDC_SIZENS));
        m.Result = TRUE;
        return true;
    case WM_LBUTTONDOWN: {
        Control* n = Neighbour();
        if (!n) return true;
        tracking_ = true;
        // Screen coordinates are needed, as the splitter itself moves during the drag and its
        // client coordinates would move along.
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
        // A control on the right or bottom grows when the mouse moves left or up: from a width of
        // 150, a move of -30 gives 180.
        if (align == Align::Right || align == Align::Bottom) delta = -delta;
        // The space the client control would keep on the other side must not fall below the minimum.
        RECT area = parent_->AlignRect();
        int total = vertical ? area.right - area.left : area.bottom - area.top;
        // Sums the room taken on the same axis by the other aligned children, this splitter
        // included. With 600 in total, a splitter of 4 and a minimum of 100, the neighbour may
        // reach 496.
        int others = 0;
        for (Control* c : parent_->Children()) {
            if (c == n || c->align == Align::Client || c->align == Align::None) continue;
            bool sameAxis = vertical ? (c->align == Align::Left || c->align == Align::Right)
                                     : (c->align == Align::Top || c->align == Align::Bottom);
            if (sameAxis) others += vertical ? c->Width() : c->Height();
        }
        int maxSize = total - others - minSize_;
        int size = std::min(startSize_ + delta, maxSize);
        // The minimum is applied last and so wins when the form is too small for both sides: a
        // maximum of 60 and a minimum of 100 give 100.
        size = std::max(size, minSize_);
        // The parent then lays out again, which also moves the splitter under the mouse.
        if (vertical) n->SetWidth(size); else n->SetHeight(size);
        return true;
    }
    case WM_LBUTTONUP:
        if (tracking_) {
            tracking_ = false;
            ReleaseCapture();
            // Called once at the end of a drag, not for the steps in between.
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
    // The tab is inserted before its page is created, because the page's layout asks the tab
    // control for the area left beside the tabs.
    SendMessageW(hwnd_, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    auto page = std::make_unique<Panel>();
    page->Create(this, Align::Client, 0, 0, 10, 10, Panel::None, Panel::None);
    page->SetVisible(index == active_);
    pages_.push_back(std::move(page));
    Realign();
    // pages_ owns the page; the pointer stays good when the vector grows, since only the owning
    // pointers are moved.
    return pages_.back().get();
}

void PageControl::SetActivePage(int index) {
    active_ = index;
    // Selecting a tab by message sends no TCN_SELCHANGE, so HandleReflected does not call back
    // into this method.
    SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->SetVisible(static_cast<int>(i) == index);
}

RECT PageControl::AlignRect() const {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    // FALSE converts the whole client area into the part inside the tabs and border, which depends
    // on the number of tab rows. The base class's inset_ is not used.
    SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
    return rc;
}

bool PageControl::HandleReflected(UINT msg, WPARAM, LPARAM lp, LRESULT& r) {
    if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == static_cast<UINT>(TCN_SELCHANGE)) {
        // The tab control has already changed its selection by now; the call brings active_ and
        // the visible page into line with it.
        SetActivePage(static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)));
        r = 0;
        return true;
    }
    return false;
}
