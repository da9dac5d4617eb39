#pragma once
// A small form layer over Win32: thin objects around HWNDs with event callbacks, and an
// aligned layout in the manner of the classic form designers (top, bottom, left, right, client,
// each in creation order). Texts are code page 932; the conversion happens here.
//
// Each control is created from a CreateArgs of its own, whose fields are named at the call
// and have defaults: `check.Create({.parent = &page, .caption = "...", .bounds = {8, 16, 457, 17}})`.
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

enum class Align { None, Top, Bottom, Left, Right, Client };

// A rectangle as designed at 100 %, in 96-DPI units: a control's place in its parent's client
// area (an aligned control takes only the size across its edge from it).
struct DesignRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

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
    void SetDesignBounds(DesignRect bounds);
    void SetWidth(int w) { SetBounds(x_, y_, w, h_); }
    void SetHeight(int h) { SetBounds(x_, y_, w_, h); }

    std::string Text() const;
    // The text as the control holds it, for what code page 932 may not hold.
    std::wstring WideText() const;
    void SetText(const std::string& cp932);

    // The control does not own the font; it is shown at the window's DPI.
    void SetFont(const ScaledFont& font);

    // The DPI of the top-level window, and sizes in 96-DPI units converted to and from it.
    int Dpi() const;
    int Scale(int designPixels) const;
    int Unscale(int pixels) const;
    // Width of a text in the control's font, in pixels.
    int TextExtent(const std::string& cp932) const;
    // The width in pixels the control needs to show its caption whole.
    virtual int FittingWidth() const;

    void SetVisible(bool visible);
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
                      const std::string& text, Align a, DesignRect bounds);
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
    DesignRect design_{};      // the place in 96-DPI units
    const ScaledFont* scaledFont_ = nullptr;
    int dpi_ = 96;             // a top-level window's; children ask it
    int inset_ = 0;            // border drawn inside the client area (bevels)
    bool realigning_ = false;
    bool layoutHeld_ = false;  // a top-level window's; children ask it

private:
    bool LayoutHeld() const;
};

// Holds the painting of a shown control and its children while it lives: a button paints
// itself at once at each change of its text or state, so that several changes cost several
// paints, and the window waits for them. The control is painted once afterwards, when the
// message loop comes to it.
class HeldPainting {
public:
    explicit HeldPainting(const Control& control);
    ~HeldPainting();
    HeldPainting(const HeldPainting&) = delete;
    HeldPainting& operator=(const HeldPainting&) = delete;

private:
    HWND held_ = nullptr;  // none when the control was not shown
};

// A key pressed while a form or one of its controls has the focus.
struct KeyEvent {
    UINT virtualKey;
    bool shift;
    bool control;
    HWND target;  // the window that has the focus
    bool alt = false;
};

// Registers the window classes of this layer; once per process.
void RegisterControlClasses(HINSTANCE instance);
