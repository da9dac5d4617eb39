// Start-up times: the program and a bare reference window, each started as a process and
// timed until its main window is visible and answers a message.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <string>
#include <vector>

#include "floor_bench.h"

// Measures a start from the outside and also supplies a window to measure against. TimeStart
// launches an executable, polls for its window through VisibleTopWindow, notes the elapsed
// seconds, reads the size of the rich edit through FindRichEdit and then kills the process.
// ReferenceWindowMain is the other side: it builds a form of plain controls and runs its message
// loop until the form is destroyed. Its handles sit in g_ref, which LayOutReference and
// ReferenceProc share, so the controls must exist before the first layout.
const wchar_t kReferenceClass[] = L"FloorReferenceForm";

namespace {

// Stops at the first visible rich edit; lambdas cannot be CALLBACK (stdcall) on 32-bit.
BOOL CALLBACK FindVisibleRichEdit(HWND w, LPARAM found) {
    wchar_t cls[64] = {};
    GetClassNameW(w, cls, 64);
    if (_wcsicmp(cls, MSFTEDIT_CLASS) == 0 && IsWindowVisible(w)) {
        *reinterpret_cast<HWND*>(found) = w;
        return FALSE;
    }
    return TRUE;
}

// EnumChildWindows also visits nested children, so the edit may sit at any depth. The callback
// writes its hit through the LPARAM; null means no visible one.
HWND FindRichEdit(HWND parent) {
    HWND found = nullptr;
    EnumChildWindows(parent, FindVisibleRichEdit, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The process's visible top window of this class: the program has more than one window of its
// form class, the others hidden until used.
HWND VisibleTopWindow(const wchar_t* cls, DWORD pid) {
    HWND w = nullptr;
    // Passing the previous hit back in resumes the search behind it; the initial null starts at
    // the first top-level window.
    while ((w = FindWindowExW(nullptr, w, cls, nullptr)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid && IsWindowVisible(w)) return w;
    }
    return nullptr;
}

}  // namespace

// Starts the program and waits until its top window of this class is visible and answers.
Started TimeStart(const std::wstring& exe, const std::wstring& arguments, const wchar_t* cls) {
    Started s;
    std::wstring commandLine = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    // CreateProcessW may write into the command line, so it gets a mutable, terminated copy.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // Taken before CreateProcessW, so that creating the process counts too.
    const double t0 = Now();
    if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
        std::fprintf(stderr, "floor_bench: cannot start %ls (error %lu)\n", exe.c_str(), GetLastError());
        return s;
    }
    HWND window = nullptr;
    while (Now() - t0 < 60) {
        HWND w = VisibleTopWindow(cls, pi.dwProcessId);
        DWORD_PTR answer = 0;
        // WM_NULL has no effect, so a reply shows only that the window's thread handles messages.
        // After 2000 ms without one the call gives 0 and the loop tries again.
        if (w && SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &answer)) {
            s.seconds = Now() - t0;
            window = w;
            break;
        }
        // Doubles as the 1 ms pause between polls, and stops early if the process has already
        // exited.
        if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    if (window) {
        // Read after the time is taken, so this search adds nothing to the figure.
        if (HWND pane = FindRichEdit(window)) {
            RECT rc{};
            GetWindowRect(pane, &rc);
            s.paneWidth = rc.right - rc.left;
            s.paneHeight = rc.bottom - rc.top;
        }
    } else {
        std::fprintf(stderr, "floor_bench: no answering %ls window from %ls\n", cls, exe.c_str());
    }
    // Ended without asking: the program would first ask whether to quit, and only one may run.
    TerminateProcess(pi.hProcess, 0);
    // TerminateProcess returns before the process is gone; the wait keeps it from overlapping a
    // following start.
    WaitForSingleObject(pi.hProcess, 30000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return s;
}

namespace {

// ---- the reference window: a menu bar, a two-panel status bar, two lists, buttons, a rich edit ----

struct ReferenceWindow {
    HWND status = nullptr, list1 = nullptr, list2 = nullptr, edit = nullptr;
    HWND buttons[5] = {};
};
ReferenceWindow g_ref;

// The lists and edit take what the fixed sizes leave. A client area of 580 by 319 gives h = 300, a
// second list 102 high and an edit 449 by 297. The lower bounds keep sizes positive in a small
// window: at h = 150 the list would get -48 and gets 20.
void LayOutReference(HWND form) {
    RECT rc{};
    GetClientRect(form, &rc);
    const int statusHeight = 19, column = 131;
    const int h = rc.bottom - statusHeight;
    MoveWindow(g_ref.status, 0, h, rc.right, statusHeight, TRUE);
    MoveWindow(g_ref.buttons[0], 3, 5, 126, 20, TRUE);
    MoveWindow(g_ref.buttons[1], 0, 95, 65, 18, TRUE);
    MoveWindow(g_ref.buttons[2], 72, 95, 57, 18, TRUE);
    MoveWindow(g_ref.list1, 0, 115, column, 40, TRUE);
    MoveWindow(g_ref.buttons[3], 0, 178, 65, 18, TRUE);
    MoveWindow(g_ref.buttons[4], 72, 178, 57, 18, TRUE);
    MoveWindow(g_ref.list2, 0, 198, column, std::max(20, h - 198), TRUE);
    MoveWindow(g_ref.edit, column, 3, std::max(10, static_cast<int>(rc.right) - column), std::max(10, h - 3), TRUE);
}

LRESULT CALLBACK ReferenceProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_SIZE:
        // The edit is created last, so a non-null handle means that all the other controls exist
        // as well.
        if (g_ref.edit) LayOutReference(w);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(w, msg, wp, lp);
    }
}

}  // namespace

int ReferenceWindowMain() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    // Loading the library registers the rich edit class, which must happen before such a control
    // is created.
    LoadLibraryW(L"msftedit.dll");
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ReferenceProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kReferenceClass;
    RegisterClassExW(&wc);

    HMENU bar = CreateMenu();
    for (const wchar_t* title : {L"&Project", L"&Settings", L"&Help"}) {
        HMENU popup = CreatePopupMenu();
        for (int i = 0; i < 4; ++i) AppendMenuW(popup, MF_STRING, 1000 + i, L"item");
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), title);
    }
    // Created without WS_VISIBLE: TimeStart accepts only visible windows, so it cannot see the
    // form before its controls are in place.
    HWND form = CreateWindowExW(0, kReferenceClass, L"floor reference", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                CW_USEDEFAULT, CW_USEDEFAULT, 600, 380, nullptr, bar, instance, nullptr);
    HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF");
    // The 10 by 10 size is a placeholder until LayOutReference runs.
    auto child = [&](const wchar_t* cls, const wchar_t* text, DWORD style, DWORD ex) {
        HWND c = CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, form, nullptr, instance,
                                 nullptr);
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return c;
    };
    // The two CCS styles stop the bar from sizing and placing itself, which leaves that to
    // LayOutReference.
    g_ref.status = child(STATUSCLASSNAMEW, L"", CCS_NORESIZE | CCS_NOPARENTALIGN | SBARS_SIZEGRIP, 0);
    // Right edges of the panels: the first ends at 130, and -1 extends the second to the end of
    // the bar.
    int parts[2] = {130, -1};
    SendMessageW(g_ref.status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
    for (HWND& b : g_ref.buttons) b = child(L"BUTTON", L"button", BS_PUSHBUTTON | WS_TABSTOP, 0);
    g_ref.list1 = child(L"LISTBOX", L"", LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
    g_ref.list2 = child(L"LISTBOX", L"", LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
    g_ref.edit = CreatePane(form, 10, 10);
    LayOutReference(form);
    ShowWindow(form, SW_SHOWNORMAL);
    UpdateWindow(form);
    MSG msg;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The controls do not own the font set by WM_SETFONT, so it is deleted here, once the loop has
    // ended.
    DeleteObject(font);
    return 0;
}

