// The common dialogs, whose library is loaded on first use, open the real dialogs: each one
// is cancelled as soon as it shows.
#include <windows.h>

#include <commdlg.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/common_dialogs_win.h"

namespace {

// Counts activations rather than dialogs, as a window activated twice adds two; the test therefore
// asks only that the count grew. It is global because a hook procedure gets no pointer to the
// caller's data.
int g_dialogsShown = 0;

LRESULT CALLBACK CancelEachDialog(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE) {
        ++g_dialogsShown;
        // Posted, not sent: the cancel waits in the queue until the dialog's own message loop
        // runs, by which time the activation under way here has finished.
        PostMessageW(reinterpret_cast<HWND>(wp), WM_COMMAND, IDCANCEL, 0);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

TEST(CommonDialogs, EachOpensItsDialog) {
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    // Limited to this thread, so windows of other programs are never cancelled; a hook on a thread
    // of the same process needs no module handle.
    HHOOK hook = SetWindowsHookExW(WH_CBT, CancelEachDialog, nullptr, GetCurrentThreadId());

    std::vector<wchar_t> fileName(MAX_PATH, L'\0');
    OPENFILENAMEW file{};
    file.lStructSize = sizeof file;
    file.hwndOwner = owner;
    file.lpstrFile = fileName.data();
    // The size is in characters, not bytes. The zeroed buffer means that no file name is proposed.
    file.nMaxFile = static_cast<DWORD>(fileName.size());
    LOGFONTW logFont{};
    CHOOSEFONTW font{};
    font.lStructSize = sizeof font;
    font.hwndOwner = owner;
    font.lpLogFont = &logFont;
    font.Flags = CF_SCREENFONTS;
    COLORREF custom[16] = {};
    CHOOSECOLORW color{};
    color.lStructSize = sizeof color;
    color.hwndOwner = owner;
    color.lpCustColors = custom;
    const std::function<bool()> modal[] = {
        [&] { return ShowOpenFileDialog(&file) != FALSE; },
        [&] { return ShowSaveFileDialog(&file) != FALSE; },
        [&] { return ShowFontDialog(&font) != FALSE; },
        [&] { return ShowColorDialog(&color) != FALSE; },
    };
    for (const auto& show : modal) {
        const int before = g_dialogsShown;
        EXPECT_FALSE(show());  // cancelled
        EXPECT_GT(g_dialogsShown, before);
    }

    std::vector<wchar_t> what(80, L'\0');
    FINDREPLACEW find{};
    find.lStructSize = sizeof find;
    find.hwndOwner = owner;
    find.lpstrFindWhat = what.data();
    find.wFindWhatLen = static_cast<WORD>(what.size());
    // Unlike the four above, this dialog is modeless: the call returns with the window still open,
    // so the test destroys it while the structure and text buffer it points to still exist.
    HWND findDialog = ShowFindDialog(&find);
    EXPECT_NE(findDialog, nullptr);
    if (findDialog) DestroyWindow(findDialog);

    UnhookWindowsHookEx(hook);
    DestroyWindow(owner);
}

}  // namespace
