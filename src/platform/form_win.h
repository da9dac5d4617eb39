#pragma once
// Top-level windows of the form layer, and a hold on their layout.
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/control_win.h"
#include "platform/dropped_file.h"

// Files dropped on a form from Explorer.
struct FileDropEvent {
    std::vector<DroppedFile> files;  // in the order Explorer gives them
    Control* target;                 // the form's innermost control under the drop point
};

// A top-level window.
class Form : public Control {
public:
    struct CreateArgs {
        std::string caption;
        DWORD style = WS_OVERLAPPEDWINDOW;
        DWORD exStyle = 0;
        // The place on the screen in pixels and the size in 96-DPI units; CW_USEDEFAULT in x
        // and y, or in w and h, leaves them to the system.
        DesignRect bounds;
        HWND owner = nullptr;  // for a window that stays above its owner
    };
    void Create(const CreateArgs& args);
    void SetMenu(HMENU menu);
    void Close();  // asks to close; onCloseQuery decides
    void CloseNow();  // the same, decided before returning
    // Shows the window and gives the focus to its first control in the tab order.
    void ShowWithFirstControlFocused();
    // The button that Enter presses (through the message loop's dialog keys).
    void SetDefaultButton(Control& button);
    void Show();
    // The restored bounds when minimised, the maximised rectangle when maximised, else the bounds.
    RECT PersistentBounds() const;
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
    // A log-off or shutdown asks whether it may go on (nothing modal may be shown); without
    // this handler, onCloseQuery decides as for a close.
    std::function<bool()> onQueryEndSession;
    // The session ends (true) or its end was called off (false).
    std::function<void(bool ending)> onEndSession;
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
    // A modal window that lives as long as the program (the settings dialog): an allowed
    // close hides it instead of destroying it, its owner enabled first.
    bool hideOnClose = false;

protected:
    bool HandleOwn(TMessage& m) override;
    bool shown_ = false;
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
