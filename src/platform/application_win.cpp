#include "platform/application_win.h"

#include <algorithm>

#include "platform/controls_internal_win.h"
#include "platform/controls_win.h"
#include "platform/encoding.h"
#include <vector>

namespace {
std::function<void(const std::string&)> g_errorSink;
std::vector<HWND> g_modeless;
std::string g_title = "IDE_quelmar";
}  // namespace

void SetEventErrorSink(std::function<void(const std::string&)> sink) { g_errorSink = std::move(sink); }

void ReportEventError(const std::exception& e) {
    if (g_errorSink) {
        g_errorSink(e.what());
    } else {
        MessageBoxW(nullptr, Widen(e.what()).c_str(), Widen(g_title).c_str(), MB_OK | MB_ICONERROR);
    }
}

void AddModelessDialog(HWND dialog) {
    if (std::find(g_modeless.begin(), g_modeless.end(), dialog) == g_modeless.end()) g_modeless.push_back(dialog);
}

void RemoveModelessDialog(HWND dialog) {
    g_modeless.erase(std::remove(g_modeless.begin(), g_modeless.end(), dialog), g_modeless.end());
}

namespace {
// A key pressed in a form or any of its controls goes to the form first (keys that act
// "anywhere in the window", like Esc or F4); the form says whether it took the key.
bool PreviewKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    auto* form = dynamic_cast<Form*>(ControlOf(GetAncestor(msg.hwnd, GA_ROOT)));
    if (!form || !form->onKeyPreview) return false;
    const KeyEvent key{static_cast<UINT>(msg.wParam), (GetKeyState(VK_SHIFT) & 0x8000) != 0,
                       (GetKeyState(VK_CONTROL) & 0x8000) != 0, msg.hwnd,
                       msg.message == WM_SYSKEYDOWN || (GetKeyState(VK_MENU) & 0x8000) != 0};
    try {
        return form->onKeyPreview(key);
    } catch (const std::exception& e) {
        ReportEventError(e);
        return true;
    }
}

void Handle(MSG& msg, HWND keyboardRoot) {
    if (PreviewKey(msg)) return;
    for (HWND d : g_modeless) {
        if (IsWindow(d) && IsDialogMessageW(d, &msg)) return;
    }
    // Tab and the default-button keys between the controls; a window that asks for every key
    // (the output pane) keeps its Tab. Menu access keys (Alt) are left to the menu bar.
    HWND top = keyboardRoot;
    HWND active = GetActiveWindow();
    if (active && active != keyboardRoot && GetWindow(active, GW_OWNER) == keyboardRoot) top = active;
    if (top && msg.message != WM_SYSCHAR && msg.message != WM_SYSKEYDOWN && IsDialogMessageW(top, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}
}  // namespace

bool PumpOneMessage(HWND keyboardRoot) {
    MSG msg;
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
        // GetMessage took the WM_QUIT off the queue: a nested loop (a modal window's) puts it
        // back for the main loop, which would otherwise wait for ever without a window.
        if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    Handle(msg, keyboardRoot);
    return true;
}

int RunMessageLoop(HWND keyboardRoot) {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) Handle(msg, keyboardRoot);
    return static_cast<int>(msg.wParam);
}

void SetApplicationTitle(const std::string& cp932) { g_title = cp932; }
const std::string& ApplicationTitle() { return g_title; }
