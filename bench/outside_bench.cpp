// Times the make command and the start-up as a user sees them: the program runs in a process
// of its own and is driven from this one, as the end-to-end tests drive it.
//
//     outside_bench.exe <label> <IDE_QUELMAR.exe> <folder of fake_quelmar.exe> <floor_bench.exe>
//                       [repetitions]
//
// A make: the メイク button gets a posted click; then the main window is polled with WM_NULL.
// The make has ended once the button reads メイク again, status panel 0 is empty and the window
// answers; its time runs to the end of the last period in which the window did not answer
// within kQuick, which half a second of quick answers confirms. The pane itself is not polled
// during the make: under wine any message from another process to a rich edit holding 2 MiB
// takes 0.1-0.2 s, however idle the program is, and would hide the end. It is read once
// afterwards, to check that it holds the whole output (and, with errors, a selected underlined
// line).
//
// The cases are make_bench's: (a) 20,000 lines with 2,000 error lines, (b) a 2 MiB listing,
// (c) the listing again with the pane full, (d) and (e) the output of (a) and (b) written over
// 1-2 s. All but (c) start from a fresh start of the program (an empty pane).
//
// Start-up: the program (a copy in a folder without settings) and floor_bench's reference
// window (menu, status bar, two lists, buttons, a rich edit) are started in turn and timed the
// same way, from the process start until the visible main window answers for good.
//
// Lines starting with "result outside " are for scripts/bench. Not a test: it prints figures
// and exits 0, or 2 when something it needs is missing.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "arguments.h"
#include "cases.h"
#include "clock.h"
#include "driver.h"
#include "stand_in_scripts.h"

namespace {

// An answer later than this counts as the window standing still (a quiet machine answers a
// message from another process well within a millisecond).
constexpr double kQuick = 0.020;
// Quick answers for this long after the end confirm it.
constexpr double kSettle = 0.5;
// Longest wait for anything.
constexpr double kGiveUp = 300;

const wchar_t kProgramClass[] = L"QuelmarForm";
const wchar_t kReferenceClass[] = L"FloorReferenceForm";
const wchar_t kMakeCaption[] = L"メイク";
const wchar_t kListingCaption[] = L"リストの作成";

// A window's caption as the system keeps it: for another process's window no message is sent,
// so a busy program cannot hold this up.
std::wstring Caption(HWND window) {
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

HWND VisibleTopWindow(const wchar_t* cls, DWORD pid) {
    for (HWND w : e2e::TopWindows(pid, true))
        if (e2e::ClassName(w) == cls) return w;
    return nullptr;
}

// Tracks when a window last stood still.
class Answers {
public:
    explicit Answers(double since) : lastSlowEnd_(since) {}
    // One WM_NULL round trip; true when it was quick.
    bool Poll(HWND window) {
        DWORD_PTR r = 0;
        const double sent = Now();
        const bool answered = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &r) != 0;
        return Note(sent, answered);
    }
    // Any other call into the window's thread counts as a poll of its own.
    bool Note(double sent, bool answered) {
        const double now = Now();
        if (!answered || now - sent > kQuick) {
            lastSlowEnd_ = now;
            return false;
        }
        return true;
    }
    double LastSlowEnd() const { return lastSlowEnd_; }

private:
    double lastSlowEnd_;
};

struct Launched {
    PROCESS_INFORMATION info{};
    HWND window = nullptr;
    double seconds = -1;  // until the window answered for good
};

void End(Launched& l) {
    if (!l.info.hProcess) return;
    // Ended without asking: the program would ask whether to quit, and only one may run.
    TerminateProcess(l.info.hProcess, 0);
    WaitForSingleObject(l.info.hProcess, 30000);
    CloseHandle(l.info.hThread);
    CloseHandle(l.info.hProcess);
    l.info = {};
}

// Starts exe and waits until its visible top window of class cls answers for good.
Launched Launch(const std::wstring& exe, const std::wstring& arguments, const wchar_t* cls) {
    Launched l;
    std::wstring commandLine = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\'));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    const double t0 = Now();
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                        &l.info)) {
        std::fprintf(stderr, "outside_bench: cannot start %ls (error %lu)\n", exe.c_str(), GetLastError());
        return l;
    }
    Answers answers(t0);
    double firstAnswer = -1;
    while (Now() - t0 < kGiveUp) {
        if (!l.window) l.window = VisibleTopWindow(cls, l.info.dwProcessId);
        if (l.window) {
            const bool quick = answers.Poll(l.window);
            if (quick && firstAnswer < 0) firstAnswer = Now();
            if (firstAnswer >= 0 && Now() - std::max(firstAnswer, answers.LastSlowEnd()) >= kSettle) {
                l.seconds = std::max(firstAnswer, answers.LastSlowEnd()) - t0;
                return l;
            }
        }
        if (WaitForSingleObject(l.info.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    std::fprintf(stderr, "outside_bench: no answering window from %ls\n", exe.c_str());
    return l;
}

struct Made {
    double seconds = -1;
    long chars = -1;        // the pane's length afterwards
    bool selected = false;  // a non-empty underlined selection afterwards
};

long PaneLength(HANDLE process, HWND pane) {
    e2e::RemoteMemory memory(process, sizeof(GETTEXTLENGTHEX));
    GETTEXTLENGTHEX request{GTL_NUMCHARS | GTL_PRECISE, 1200};
    DWORD_PTR length = 0;
    if (!memory.Write(&request, sizeof request) ||
        !SendMessageTimeoutW(pane, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(memory.Address()), 0, SMTO_NORMAL,
                             30000, &length))
        return -1;
    return static_cast<long>(length);
}

HWND VisiblePane(HWND window) {
    for (HWND w : e2e::FindDescendants(window, MSFTEDIT_CLASS))
        if (IsWindowVisible(w)) return w;
    return nullptr;
}

// Clicks make and times it until the window answers for good after the build.
Made TimeMake(const Launched& program) {
    Made m;
    const HWND window = program.window;
    const HANDLE process = program.info.hProcess;
    const HWND make = e2e::FindDescendant(window, L"Button", kMakeCaption);
    const HWND status = e2e::FindDescendant(window, STATUSCLASSNAMEW);
    if (!make || !status) {
        std::fprintf(stderr, "outside_bench: no make button or status bar\n");
        return m;
    }
    const double t0 = Now();
    e2e::Click(make);
    Answers answers(t0);
    bool seenBusy = false;
    double doneAt = -1;
    while (Now() - t0 < kGiveUp) {
        const bool quick = answers.Poll(window);
        if (Caption(make) != kMakeCaption) {
            seenBusy = true;
            doneAt = -1;
        } else if (seenBusy && quick && doneAt < 0) {
            std::wstring text;
            const double sent = Now();
            const bool read = e2e::StatusPanelText(process, status, 0, text);
            // Two messages and remote memory: twice the allowance.
            answers.Note(sent + kQuick, read);
            if (read && text.empty()) doneAt = Now();
        }
        if (doneAt >= 0 && Now() - std::max(doneAt, answers.LastSlowEnd()) >= kSettle) {
            m.seconds = std::max(doneAt, answers.LastSlowEnd()) - t0;
            break;
        }
        Sleep(2);
    }
    if (m.seconds < 0) {
        std::fprintf(stderr, "outside_bench: the make did not end\n");
        return m;
    }
    if (HWND pane = VisiblePane(window)) {
        m.chars = PaneLength(process, pane);
        LONG start = 0, end = 0;
        bool underlined = false;
        m.selected = e2e::PaneSelection(process, pane, start, end) && end > start &&
                     e2e::SelectionUnderlined(process, pane, underlined) && underlined;
    }
    return m;
}

bool WriteText(const std::wstring& path, const std::string& bytes) { return e2e::WriteFileBytes(path, bytes); }

std::string Narrow(const std::wstring& text) {
    const int n = WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(std::max(n, 0)), '\0');
    WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: outside_bench <label> <IDE_QUELMAR.exe> <tools folder> <floor_bench.exe> [repetitions]\n");
        return 2;
    }
    const std::string label = argv[1];
    const std::wstring program = WidenAcp(argv[2]);
    const std::wstring fake = WidenAcp(argv[3]) + L"\\fake_quelmar.exe";
    const std::wstring reference = WidenAcp(argv[4]);
    const int repetitions = argc > 5 ? std::max(1, std::atoi(argv[5])) : 1;
    for (const std::wstring& need : {program, fake, reference}) {
        if (!e2e::FileExists(need)) {
            std::fprintf(stderr, "outside_bench: missing %ls\n", need.c_str());
            return 2;
        }
    }

    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    const std::wstring work = std::wstring(tmp) + L"outside_bench_" + std::to_wstring(GetCurrentProcessId());
    e2e::RemoveTree(work);
    CreateDirectoryW(work.c_str(), nullptr);
    const std::wstring app = work + L"\\app";
    const std::wstring prj = work + L"\\prj";
    CreateDirectoryW(app.c_str(), nullptr);
    CreateDirectoryW(prj.c_str(), nullptr);
    const std::wstring appCopy = app + L"\\IDE_QUELMAR.exe";
    const std::wstring ini = app + L"\\IDE_QUELMAR.ini";
    if (!CopyFileW(program.c_str(), appCopy.c_str(), FALSE)) {
        std::fprintf(stderr, "outside_bench: cannot copy %ls\n", program.c_str());
        return 2;
    }

    struct Case {
        char letter;
        const wchar_t* name;
        bool listing;
        bool paced;
        bool again;  // right after the case before, without a fresh start
        long expected = 0;
    };
    Case cases[] = {{'a', L"errors", false, false, false}, {'b', L"listing", true, false, false},
                    {'c', L"listing", true, false, true},  {'d', L"errors_paced", false, true, false},
                    {'e', L"listing_paced", true, true, false}};
    for (Case& c : cases) {
        const std::wstring source = prj + L"\\" + c.name + L".asm";
        WriteText(source, "\tnop\r\n");
        std::size_t bytes = 0;
        const std::string script = c.listing ? bench::ListingScript(c.paced, &bytes)
                                             : bench::ErrorScript(Narrow(source), c.paced, &bytes);
        WriteText(prj + L"\\" + c.name + L".fake", script);
        // Every output line ends in CR LF, which the pane counts as one position.
        long lines = 0;
        for (std::size_t at = 0; at != std::string::npos; at = script.find('\n', at + 1))
            if (script.compare(at == 0 ? 0 : at + 1, 4, "out ") == 0) ++lines;
        c.expected = static_cast<long>(bytes) - lines;
        WriteText(prj + L"\\" + c.name + L".prj",
                  "[QUELMAR_Prj]\r\nLastAccess=\r\n[SrcFiles]\r\nNo.01=" + Narrow(source) + "\r\n");
    }

    for (int rep = 1; rep <= repetitions; ++rep) {
        // Start-up: no settings, as a first start.
        Launched p, r;
        if (CaseWanted('s')) {
            DeleteFileW(ini.c_str());
            p = Launch(appCopy, L"", kProgramClass);
            End(p);
            r = Launch(reference, L"--reference-window", kReferenceClass);
            End(r);
            std::printf("run %d start-up: program %6.3f s  reference %6.3f s\n", rep, p.seconds, r.seconds);
        }
        // Opens each repetition's figures, also when the start-up was not timed.
        std::printf("result outside %s startup %.4f reference %.4f\n", label.c_str(), p.seconds, r.seconds);
        std::fflush(stdout);

        Launched running;
        for (const Case& c : cases) {
            // (c) is (b) again: it needs (b) before it.
            if (!CaseWanted(c.letter) && !(c.letter == 'b' && CaseWanted('c'))) continue;
            if (!c.again) {
                End(running);
                WriteText(ini, "[Setting]\r\nCompilerPath=" + Narrow(fake) + "\r\n");
                running = Launch(appCopy, L"\"" + prj + L"\\" + c.name + L".prj\"", kProgramClass);
                if (!running.window) break;
                if (c.listing) {
                    const HWND radio = e2e::FindDescendant(running.window, L"Button", kListingCaption);
                    DWORD_PTR ignored = 0;
                    if (radio) SendMessageTimeoutW(radio, BM_CLICK, 0, 0, SMTO_NORMAL, 30000, &ignored);
                }
            }
            const Made m = TimeMake(running);
            // A listing meets the capture limit, which ends it wherever the last read fell.
            std::printf("run %d (%c) %-14ls make %6.3f s  %ld chars%s\n", rep, c.letter, c.name, m.seconds, m.chars,
                        c.listing ? " (to the capture limit)"
                        : m.chars != c.expected ? " NOT the whole output"
                        : m.selected            ? " (the whole output, an underlined line selected)"
                                                : " (the whole output) but NO selected error line");
            std::printf("result outside %s case %c %.4f\n", label.c_str(), c.letter, m.seconds);
            std::fflush(stdout);
        }
        End(running);
    }
    e2e::RemoveTree(work);
    return 0;
}
