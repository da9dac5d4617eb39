#pragma once
// A small form layer over Win32: thin objects around HWNDs with event callbacks, and an
// aligned layout in the manner of the classic form designers (top, bottom, left, right, client,
// each in creation order). Texts are code page 932; the conversion happens here.
//
// Sizes given to Create, SetDesignBounds and SetClientSize are in 96-DPI units, as designed
// at 100 %; the layer scales them by the DPI of the control's top-level window, and again
// when that window moves to a display of another scale. Left, Top, Width, Height and
// SetBounds are the window's own pixels.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dropped_file.h"

enum class Align { None, Top, Bottom, Left, Right, Client };

// A window message as the controls' window procedures see it.
struct TMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

using WindowProcFn = std::function<void(TMessage&)>;

enum class FontUnit { Pixels96, Points };

// A font by its description; made for the DPI of each window that shows it and deleted with
// its owner, after the controls that use it.
class ScaledFont {
public:
    // size: the height in pixels at 96 DPI as the designers give it (negative for the character
    // height), or the size in points.
    ScaledFont(std::string face, int size, FontUnit unit = FontUnit::Pixels96);
    ScaledFont(const ScaledFont&) = delete;
    ScaledFont& operator=(const ScaledFont&) = delete;
    ~ScaledFont();

    // The height to create the font with at this DPI (negative: the character height).
    int HeightFor(int dpi) const;
    // Made at the first use for this DPI and kept while the font lives.
    HFONT For(int dpi) const;

private:
    std::string face_;
    int size_;
    FontUnit unit_;
    mutable std::vector<std::pair<int, HFONT>> made_;
};

class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    HWND Handle() const { return hwnd_; }
    Control* Parent() const { return parent_; }
    const std::vector<Control*>& Children() const { return children_; }

    Align align = Align::None;

    int Left() const { return x_; }
    int Top() const { return y_; }
    int Width() const { return w_; }
    int Height() const { return h_; }
    void SetBounds(int x, int y, int w, int h);
    void SetDesignBounds(int x, int y, int w, int h);  // in 96-DPI units
    void SetWidth(int w) { SetBounds(x_, y_, w, h_); }
    void SetHeight(int h) { SetBounds(x_, y_, w_, h); }

    std::string Text() const;
    void SetText(const std::string& cp932);

    // The control does not own the font; it is shown at the window's DPI.
    void SetFont(const ScaledFont& font);
    HFONT Font() const { return font_; }

    // The DPI of the top-level window, and sizes in 96-DPI units converted to and from it.
    int Dpi() const;
    int Scale(int designPixels) const;
    int Unscale(int pixels) const;
    // Width of a text in the control's font, in pixels.
    int TextExtent(const std::string& cp932) const;
    // The width in pixels the control needs to show its caption whole.
    virtual int FittingWidth() const;

    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    void SetFocus();
    bool Focused() const;
    void Invalidate();
    void Update();
    // The window's rectangle in screen coordinates.
    RECT ScreenRect() const;
    // Paints above its siblings (a control laid over another one).
    void BringToTop();
    // Leaves alone the siblings that overlap it when it paints.
    void ClipSiblings();

    // Lays out the aligned children inside the client area (less the border insets); nothing
    // while the form's layout is held back.
    void Realign();
    virtual RECT AlignRect() const;

    // The control's window procedure, replaceable like a property: the default passes the
    // message to the window class's own procedure.
    WindowProcFn windowProc;
    void DefaultHandler(TMessage& m);
    // Through windowProc (or the default when none is set yet).
    void Pass(TMessage& m) {
        if (windowProc) windowProc(m);
        else DefaultHandler(m);
    }

    std::function<void()> onResize;

protected:
    // Creates the window as a child of parent (laid out by it) and takes its messages.
    void CreateHandle(Control* parent, const wchar_t* cls, DWORD style, DWORD exStyle,
                      const std::string& text, Align a, int x, int y, int w, int h);
    // Only the window, at the control's bounds, in the parent's window (or owned by owner
    // for a top-level window).
    void CreateWindowHandle(const wchar_t* cls, DWORD style, DWORD exStyle, const std::string& text,
                            HWND owner = nullptr);
    // Lets go of the window without destroying it: its messages go to its class again.
    HWND DetachHandle();
    void Subclass();
    // Whether the control takes its parent's font when created.
    virtual bool InheritsParentFont() const { return true; }
    // Messages reflected from the parent (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, ...).
    virtual bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
    // Messages to the control itself, before windowProc; true when handled.
    virtual bool HandleOwn(TMessage&) { return false; }
    virtual void AfterCreate() {}
    // Brings the control and its children to a new DPI: bounds from the design, fonts.
    void ApplyDpi(int dpi);
    virtual void OnDpiChanged(int) {}
    void RealignTree();

    static LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);

    HWND hwnd_ = nullptr;
    Control* parent_ = nullptr;
    std::vector<Control*> children_;
    WNDPROC classProc_ = nullptr;
    HFONT font_ = nullptr;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    RECT design_{};            // left, top, width, height in 96-DPI units
    const ScaledFont* scaledFont_ = nullptr;
    int dpi_ = 96;             // a top-level window's; children ask it
    int inset_ = 0;            // border drawn inside the client area (bevels)
    bool realigning_ = false;
    bool layoutHeld_ = false;  // a top-level window's; children ask it

private:
    bool LayoutHeld() const;
};

// A key pressed while a form or one of its controls has the focus.
struct KeyEvent {
    UINT virtualKey;
    bool shift;
    bool control;
    HWND target;  // the window that has the focus
    bool alt = false;
};

// Files dropped on a form from Explorer.
struct FileDropEvent {
    std::vector<DroppedFile> files;  // in the order Explorer gives them
    Control* target;                 // the form's innermost control under the drop point
};

// A top-level window.
class Form : public Control {
public:
    void Create(const std::string& caption, DWORD style, DWORD exStyle, int x, int y, int w, int h,
                HWND owner = nullptr);
    void SetMenu(HMENU menu);
    void Close();  // asks to close; onCloseQuery decides
    void CloseNow();  // the same, decided before returning
    // Shows the window and gives the focus to its first control in the tab order.
    void ShowWithFirstControlFocused();
    // The button that Enter presses (through the message loop's dialog keys).
    void SetDefaultButton(Control& button);
    void Show();
    bool Maximized() const;
    bool Minimized() const;
    // The restored bounds when minimised, the maximised rectangle when maximised, else the bounds.
    RECT PersistentBounds() const;
    void ClientSize(int& w, int& h) const;
    void SetClientSize(int w, int h);  // in 96-DPI units
    // The window moved to a display of another scale (WM_DPICHANGED): the layout and fonts
    // are rebuilt for dpi and the window takes the suggested rectangle.
    void ChangeDpi(int dpi, const RECT& suggested);
    // Controls added and resized are not laid out until ReleaseLayout, which lays out the whole
    // window once: a window being built is laid out once instead of once for each control.
    void HoldLayout() { layoutHeld_ = true; }
    void ReleaseLayout();

    // Menu item commands, by the id given to AddMenuItem.
    std::vector<std::function<void()>> menuCommands;
    int AddMenuItem(HMENU menu, const std::string& caption, std::function<void()> onClick);
    // A command without an item yet (items that come and go, such as the recent projects).
    int AddCommand(std::function<void()> onClick);

    std::function<void(bool& canClose)> onCloseQuery;
    // True while onCloseQuery runs for a log-off or shutdown, which nothing modal is to hold up.
    bool EndingSession() const { return endingSession_; }
    std::function<void()> onShow;
    std::function<void()> onDestroy;
    std::function<void(TMessage&)> onExitSizeMove;
    // After the layout and fonts were rebuilt for a new DPI.
    std::function<void()> onDpiChanged;
    // Sees every key pressed in the form before the control with the focus does (through
    // the message loop); true when the form took the key.
    std::function<bool(const KeyEvent&)> onKeyPreview;
    // A message of the window's own, registered at run time (a common dialog's report).
    void AddMessageHandler(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> handler);
    // Takes files dropped from Explorer anywhere on the form from now on.
    void AcceptFileDrops(std::function<void(const FileDropEvent&)> onDrop);
    // Restored if minimised, shown, and made the foreground window.
    void BringToFront();
    // A window that lives as long as the program (the settings dialog): an allowed close
    // hides it instead of destroying it.
    bool hideOnClose = false;

protected:
    bool HandleOwn(TMessage& m) override;
    bool shown_ = false;
    bool endingSession_ = false;
    std::vector<std::pair<UINT, std::function<LRESULT(WPARAM, LPARAM)>>> messageHandlers_;
    Control* defaultButton_ = nullptr;
};

// Holds a form's layout for as long as it lives.
class HeldLayout {
public:
    explicit HeldLayout(Form& form) : form_(form) { form_.HoldLayout(); }
    ~HeldLayout() { form_.ReleaseLayout(); }
    HeldLayout(const HeldLayout&) = delete;
    HeldLayout& operator=(const HeldLayout&) = delete;

private:
    Form& form_;
};

class Panel : public Control {
public:
    enum Bevel { None, Lowered, Raised };
    void Create(Control* parent, Align a, int x, int y, int w, int h, Bevel inner, Bevel outer,
                COLORREF color = CLR_INVALID);

protected:
    bool HandleOwn(TMessage& m) override;
    Bevel inner_ = None, outer_ = None;
    COLORREF color_ = CLR_INVALID;
};

class Button : public Control {
public:
    void Create(Control* parent, const std::string& caption, int x, int y, int w, int h);
    std::function<void()> onClick;
    int FittingWidth() const override;
    void Click() { if (onClick) onClick(); }

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
};

class CheckBox : public Button {
public:
    void Create(Control* parent, const std::string& caption, int x, int y, int w, int h);
    bool Checked() const;
    void SetChecked(bool on);  // raises onClick when the state changes, as a click would
};

class RadioButton : public Button {
public:
    void Create(Control* parent, const std::string& caption, int x, int y, int w, int h, bool firstOfGroup);
    bool Checked() const;
    void SetChecked(bool on);  // checking one unchecks the others of its group (same parent)
};

class GroupBox : public Control {
public:
    void Create(Control* parent, const std::string& caption, int x, int y, int w, int h);
    int FittingWidth() const override;

protected:
    bool HandleOwn(TMessage& m) override;
};

class StaticText : public Control {
public:
    void Create(Control* parent, const std::string& caption, Align a, int x, int y, int w, int h,
                bool centred, bool sunken);
    int FittingWidth() const override;

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
};

class Edit : public Control {
public:
    void Create(Control* parent, int x, int y, int w, int h);
    // The text changed, typed or set.
    std::function<void()> onChange;

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
};

// A multi-line text: read-only (the settings dialog's hint), or one the user writes lines in.
class Memo : public Control {
public:
    void Create(Control* parent, Align a, int x, int y, int w, int h, bool readOnly, COLORREF back = CLR_INVALID);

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
    // h: the height of the dropped-down list; the closed box is as high as its font needs.
    void Create(Control* parent, int x, int y, int w, int h);

    int Count() const;
    void SetItems(const std::vector<std::string>& cp932Items);
    std::string ItemText(int index) const;
    int ItemIndex() const;  // -1 when nothing is chosen
    // Shows the entry as chosen, without raising onChange.
    void SetItemIndex(int index);
    // The user chose another entry.
    std::function<void()> onChange;

protected:
    bool HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) override;
};

// One entry of an owner-drawn list to paint, inside the paint cycle (WM_DRAWITEM).
struct DrawItemEvent {
    HDC dc;
    RECT rect;       // the entry's rectangle in the list's client area
    int index;
    bool selected;
    int clientWidth; // the list's client width
    COLORREF highlight, highlightText, windowText;  // the system's colours

    // Width in pixels of a text in the list's font.
    int TextWidth(const std::string& cp932) const;
    // Fills the rectangle with back and writes the text from indent pixels in, clipped to it.
    void PaintText(const std::string& cp932, COLORREF back, COLORREF text, int indent) const;
};

class ListBox : public Control {
public:
    void Create(Control* parent, Align a, int x, int y, int w, int h);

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
    int ItemHeight() const;
    void SetItemHeight(int h);  // in pixels
    // Every entry as high as the list font's characters at the window's DPI plus leading
    // (96-DPI units), at any DPI.
    void SetItemHeightFromFont(int leading);

    // Deferred drag, started from onMouseDown: the drag begins once the mouse moves with the
    // button held; a press and release without movement stays a click.
    void BeginDrag();
    bool Dragging() const { return dragState_ == DragState::Dragging; }

    std::function<void(int button, POINT pt)> onMouseDown;
    std::function<void(Control* source, POINT pt, bool& accept)> onDragOver;
    std::function<void(Control* source, POINT pt)> onDragDrop;
    std::function<void(const DrawItemEvent&)> onDrawItem;
    std::function<void()> onDblClick;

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

class StatusBar : public Control {
public:
    void Create(Control* parent, int height, int firstPanelWidth);
    void SetPanelText(int panel, const std::string& text);
    std::string PanelText(int panel) const;

protected:
    void OnDpiChanged(int dpi) override;

private:
    int firstPanelWidth_ = 0;  // 96-DPI units
};

class Splitter : public Control {
public:
    void Create(Control* parent, Align a, int size, COLORREF color, int minSize);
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
    void Create(Control* parent, int x, int y, int w, int h);
    // A page is a panel that the tab control shows when its tab is active.
    Panel* AddPage(const std::string& caption);
    int ActivePage() const { return active_; }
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

// Registers the window classes of this layer; once per process.
void RegisterControlClasses(HINSTANCE instance);
HINSTANCE AppInstance();
