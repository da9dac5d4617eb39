#include "platform/hand_over_win.h"

#include <deque>
#include <memory>
#include <string_view>

#include "platform/controls_internal_win.h"
#include "platform/encoding.h"
#include "platform/modal_win.h"

namespace {

// Marks our own WM_COPYDATA among any other program's.
constexpr ULONG_PTR kHandOverTag = 0x51484F31;  // "QHO1"

struct FormSearch {
    std::wstring caption;
    DWORD ownProcess;
    HWND found;
};

BOOL CALLBACK FindForm(HWND window, LPARAM lp) {
    auto* search = reinterpret_cast<FormSearch*>(lp);
    wchar_t cls[64] = {};
    GetClassNameW(window, cls, 64);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->ownProcess || wcscmp(cls, kFormClass) != 0 || !IsWindowVisible(window)) return TRUE;
    // The caption of another process's window is read without asking its thread.
    wchar_t caption[256] = {};
    GetWindowTextW(window, caption, 256);
    // The caption may carry the result of a build after it (" - エラー 2 件") while the window
    // is behind another one.
    const std::wstring_view seen(caption);
    if (seen != search->caption && !seen.starts_with(search->caption + L" - ")) return TRUE;
    search->found = window;
    return FALSE;
}

// Sent from a second start of the program to the first: a registered message, the one number
// both processes agree on.
UINT HandedMessage() { return RegisterWindowMessageW(L"QuelmarHandedText"); }

constexpr UINT_PTR kRetryTimer = 0x5148;
constexpr UINT kRetryInterval = 250;  // ms

void CALLBACK RetryHandedText(HWND window, UINT, UINT_PTR timer, DWORD) {
    KillTimer(window, timer);
    PostMessageW(window, HandedMessage(), 0, 0);
}

}  // namespace

bool HandTextToRunningForm(const std::string& caption, const std::string& text, DWORD timeoutMs) {
    FormSearch search{Widen(caption), GetCurrentProcessId(), nullptr};
    EnumWindows(FindForm, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return false;
    return HandTextToForm(search.found, text, timeoutMs);
}

bool HandTextToForm(HWND form, const std::string& text, DWORD timeoutMs) {
    DWORD process = 0;
    GetWindowThreadProcessId(form, &process);
    // Only a process in the foreground may pass the foreground on.
    AllowSetForegroundWindow(process);
    const std::wstring wide = Widen(text);
    COPYDATASTRUCT data{kHandOverTag, static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)),
                        const_cast<wchar_t*>(wide.c_str())};
    DWORD_PTR taken = 0;
    if (!SendMessageTimeoutW(form, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                             SMTO_ABORTIFHUNG | SMTO_BLOCK, timeoutMs, &taken))
        return false;
    return taken == TRUE;
}

void AcceptHandedTexts(Form& form, std::function<void(const std::string& text)> onText,
                       std::function<bool()> canTakeNow) {
    const UINT handedMessage = HandedMessage();
    auto pending = std::make_shared<std::deque<std::string>>();
    HWND window = form.Handle();
    form.AddMessageHandler(WM_COPYDATA, [pending, window, handedMessage](WPARAM, LPARAM lp) -> LRESULT {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
        if (!data || data->dwData != kHandOverTag || data->cbData < sizeof(wchar_t)) return FALSE;
        const auto* chars = static_cast<const wchar_t*>(data->lpData);
        std::wstring wide(chars, data->cbData / sizeof(wchar_t));
        wide.resize(wcsnlen(wide.c_str(), wide.size()));
        pending->push_back(Narrow(wide));
        PostMessageW(window, handedMessage, 0, 0);
        return TRUE;
    });
    form.AddMessageHandler(handedMessage, [pending, window, onText = std::move(onText),
                                           canTakeNow = std::move(canTakeNow)](WPARAM, LPARAM) -> LRESULT {
        if (pending->empty()) return 0;
        // A modal window of ours (a dialog, a notice) is open, or the window is busy: the
        // text waits until it may be taken. Texts that wait together share the one retry.
        if (ModalWindowOpen(window) || (canTakeNow && !canTakeNow())) {
            SetTimer(window, kRetryTimer, kRetryInterval, RetryHandedText);
            return 0;
        }
        const std::string text = pending->front();
        pending->pop_front();
        // Each text still queued gets its turn, without waiting for another to be handed over;
        // posted before onText, so that one that throws does not strand the rest.
        if (!pending->empty()) PostMessageW(window, HandedMessage(), 0, 0);
        onText(text);
        return 0;
    });
}
