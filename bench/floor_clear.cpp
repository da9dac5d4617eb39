// The ways to empty a pane that holds the 2 MiB listing, each timed until the pane is seen
// empty and until the old text is freed and the window answers again.
#include <windows.h>
#include <richedit.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "floor_bench.h"
#include "stand_in_scripts.h"

namespace {

// The listing as the stand-in assembler writes it.
std::wstring ListingText() {
    const std::string script = bench::ListingScript(false);
    std::wstring text;
    std::size_t at = 0;
    while (at < script.size()) {
        std::size_t end = script.find("\r\n", at);
        if (end == std::string::npos) end = script.size();
        if (script.compare(at, 4, "out ") == 0) {
            for (std::size_t i = at + 4; i < end; ++i) text += static_cast<wchar_t>(static_cast<unsigned char>(script[i]));
            text += L"\r\n";
        }
        at = end + 2;
    }
    return text;
}

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

long Length(HWND edit) {
    GETTEXTLENGTHEX gl{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<long>(SendMessageW(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gl), 0));
}

DWORD CALLBACK ReadNothing(DWORD_PTR, LPBYTE, LONG, LONG* got) {
    *got = 0;
    return 0;
}

enum Way { kReplace, kReplaceMadeAhead, kSetTextEx, kSetTextExHidden, kStreamNothing, kSetWindowText, kWays };
const char* const kWayNames[kWays] = {"a new control, the old destroyed after the paint",
                                      "the same, the new control made beforehand",
                                      "EM_SETTEXTEX empty, redraw off",
                                      "EM_SETTEXTEX empty, the control hidden",
                                      "EM_STREAMIN of nothing",
                                      "SetWindowTextW empty"};

struct Cleared {
    double seen = 0;   // until the pane is painted empty
    double freed = 0;  // until the old text is freed and the queue is empty
    long left = -1;    // the pane's length afterwards
};

Cleared Clear(Way way, HWND top, HWND& edit, int width, int height) {
    HWND ahead = way == kReplaceMadeAhead ? CreatePane(top, width, height) : nullptr;
    if (ahead) {
        ShowWindow(ahead, SW_HIDE);
        Pump();
    }
    Cleared c;
    const double t0 = Now();
    HWND old = nullptr;
    switch (way) {
    case kReplace:
    case kReplaceMadeAhead:
        old = edit;
        edit = ahead ? ahead : CreatePane(top, width, height);
        ShowWindow(edit, SW_SHOW);
        ShowWindow(old, SW_HIDE);
        break;
    case kSetTextEx:
    case kSetTextExHidden: {
        SETTEXTEX st{ST_DEFAULT, 1200};
        if (way == kSetTextExHidden) ShowWindow(edit, SW_HIDE);
        SendMessageW(edit, WM_SETREDRAW, FALSE, 0);
        SendMessageW(edit, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&st), reinterpret_cast<LPARAM>(L""));
        SendMessageW(edit, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(edit, nullptr, TRUE);
        if (way == kSetTextExHidden) ShowWindow(edit, SW_SHOW);
        break;
    }
    case kStreamNothing: {
        EDITSTREAM es{};
        es.pfnCallback = ReadNothing;
        SendMessageW(edit, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&es));
        break;
    }
    case kSetWindowText: SetWindowTextW(edit, L""); break;
    default: break;
    }
    UpdateWindow(edit);
    c.seen = Now() - t0;
    if (old) DestroyWindow(old);
    Pump();
    c.freed = Now() - t0;
    c.left = Length(edit);
    return c;
}

}  // namespace

int ClearWaysMain(int repetitions, int width, int height) {
    LoadLibraryW(L"msftedit.dll");
    HWND top = CreateWindowExW(0, L"STATIC", L"floor", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 40, 40,
                               width + 40, height + 60, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND edit = CreatePane(top, width, height);
    const std::wstring text = ListingText();
    std::vector<Cleared> results[kWays];
    for (int rep = 1; rep <= repetitions; ++rep) {
        for (int w = 0; w < kWays; ++w) {
            // Emptying in place costs the square of the text's length in wine: those ways get
            // a 32nd and a 16th of it, which shows how their cost grows.
            const bool inPlace = w >= kSetTextEx;
            const std::size_t part = inPlace ? text.size() / (rep % 2 ? 32 : 16) : text.size();
            const std::wstring filled = text.substr(0, text.rfind(L"\r\n", part) + 2);
            SetWindowTextW(edit, filled.c_str());
            UpdateWindow(edit);
            Pump();
            const Cleared c = Clear(static_cast<Way>(w), top, edit, width, height);
            results[w].push_back(c);
            std::printf("run %d emptying %7ld chars: %-50s seen empty %6.3f s  freed %6.3f s  (%ld left)\n", rep,
                        static_cast<long>(filled.size()), kWayNames[w], c.seen, c.freed, c.left);
            std::fflush(stdout);
        }
    }
    std::printf("\n%-50s %10s %10s  (best of %d)\n", "way of emptying the full pane", "seen empty", "freed",
                repetitions);
    for (int w = 0; w < kWays; ++w) {
        double seen = 1e9, freed = 1e9;
        for (const Cleared& c : results[w]) {
            if (w >= kSetTextEx) continue;
            seen = std::min(seen, c.seen);
            freed = std::min(freed, c.freed);
        }
        if (w >= kSetTextEx) continue;
        std::printf("%-50s %10.3f %10.3f\n", kWayNames[w], seen, freed);
    }
    DestroyWindow(top);
    return 0;
}
