// What any front end pays for the make command's cases, measured with a minimal front end of
// its own (no code of the program), and a start-up reference for the program's own start.
//
//     floor_bench.exe [repetitions] [folder of fake_quelmar.exe, default ..\tools]
//                     [IDE_QUELMAR.exe, default beside this program]
//     floor_bench.exe --start-up-only [repetitions] [folder of fake_quelmar.exe] [IDE_QUELMAR.exe]
//     floor_bench.exe --reference-window
//     floor_bench.exe --clear-ways [repetitions]
//
// Each case runs the stand-in assembler hidden with the control files that make_bench.exe
// uses, reads its output to the end, converts it from code page 932 once, and puts it into a
// bare rich-edit control of the program's pane size and font: by SetWindowTextW, by streaming
// Unicode plain text, and by streaming rich text with the error lines underlined. The quickest
// is the floor. Times run from the start of the assembler until the text is painted; for (c),
// until the window answers messages again after a full pane was replaced and its old text
// freed.
//
// Start-up: the program (a copy in a fresh folder, so that it reads no settings) and a bare
// window with the same kinds of controls (--reference-window) are started in turn and timed
// until their main window is visible and answers a message. Every started instance is ended
// before the next start: the program allows only one.
//
// --clear-ways: the ways to empty a pane of the program's first-start size that holds the
// 2 MiB listing (a new control as the program does it, one made beforehand, and emptying in
// place by EM_SETTEXTEX, EM_STREAMIN or SetWindowTextW, whose cost grows with the square of
// the text, so they get a 32nd and a 16th of it), each until the pane is painted empty and
// until the old text is freed.
//
// Lines starting with "result " are for scripts/bench. Not a test: it prints figures and
// exits 0, or 2 when something it needs is missing.
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "cases.h"
#include "floor_bench.h"
#include "stand_in_scripts.h"

namespace {

const wchar_t kProgramClass[] = L"QuelmarForm";
const wchar_t kPaneFace[] = L"\xFF2D\xFF33 \x30B4\x30B7\x30C3\x30AF";  // the pane's fixed-pitch Gothic
const COLORREF kPaneText = RGB(255, 255, 255);
const COLORREF kPaneBack = RGB(0, 0x40, 0);

std::wstring ModuleDir() {
    std::wstring buf(32768, L'\0');
    buf.resize(GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size())));
    return buf.substr(0, buf.find_last_of(L"\\/"));
}

std::wstring ModulePath() {
    std::wstring buf(32768, L'\0');
    buf.resize(GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size())));
    return buf;
}

std::string Narrow932(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(h);
    return ok;
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(folder.c_str());
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// ---- running the assembler ----

struct RunTimes {
    double run = 0;      // start of the process until the pipe has ended
    double convert = 0;  // code page 932 to UTF-16
    size_t bytes = 0;
};

// Runs the command line hidden, stdout and stderr into one pipe, and returns its whole output.
std::string RunHidden(const std::wstring& commandLine, const std::wstring& folder, bool newConsole, HANDLE nul) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) return {};
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    si.hStdInput = nul;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                        newConsole ? CREATE_NEW_CONSOLE : CREATE_NO_WINDOW, nullptr, folder.c_str(),
                                        &si, &pi);
    CloseHandle(writeEnd);
    std::string out;
    if (started) {
        CloseHandle(pi.hThread);
        out.resize(2097152);
        size_t used = 0;
        for (;;) {
            if (out.size() - used < 65536) out.resize(out.size() * 2);
            DWORD got = 0;
            if (!ReadFile(readEnd, out.data() + used, static_cast<DWORD>(out.size() - used), &got, nullptr) ||
                got == 0)
                break;
            used += got;
        }
        out.resize(used);
        CloseHandle(pi.hProcess);
    }
    CloseHandle(readEnd);
    return out;
}

std::wstring FromCp932(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int n = MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    return out;
}

// ---- filling the control ----

// "<file> <line> : ..." with an optional drive colon: the shape of the assembler's error lines.
bool IsErrorLine(std::wstring_view line) {
    size_t p = 0;
    while (p < line.size() && line[p] == L' ') ++p;
    if (p + 1 < line.size() && line[p + 1] == L':') p += 2;
    const size_t colon = line.find(L':', p);
    if (colon == std::wstring_view::npos || colon < 2 || line[colon - 1] != L' ') return false;
    size_t q = colon - 1;
    while (q > 0 && line[q] == L' ') --q;
    const size_t lastDigit = q;
    while (q > 0 && line[q] >= L'0' && line[q] <= L'9') --q;
    return q < lastDigit && line[q] == L' ';
}

void AppendNumber(std::string& out, const char* format, long value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    out += text;
}

// The text as rich text in the pane's font and colour, error lines underlined when asked.
std::string RichText(const std::wstring& text, bool markErrors) {
    std::string rtf;
    rtf.reserve(text.size() + text.size() / 8 + 256);
    rtf += "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128\\fprq1 ";
    for (char ch : Narrow932(kPaneFace)) AppendNumber(rtf, "\\'%02lx", static_cast<unsigned char>(ch));
    rtf += ";}}{\\colortbl;";
    AppendNumber(rtf, "\\red%ld", GetRValue(kPaneText));
    AppendNumber(rtf, "\\green%ld", GetGValue(kPaneText));
    AppendNumber(rtf, "\\blue%ld;}", GetBValue(kPaneText));
    rtf += "\\uc0\\pard\\plain\\f0\\fs20\\cf1 ";
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos) end = text.size();
        const bool mark = markErrors && IsErrorLine(std::wstring_view(text).substr(start, end - start));
        if (mark) rtf += "{\\ul ";
        for (size_t i = start; i < end; ++i) {
            const wchar_t c = text[i];
            if (c == L'\\' || c == L'{' || c == L'}') {
                rtf += '\\';
                rtf += static_cast<char>(c);
            } else if (c == L'\t') {
                rtf += "\\tab ";
            } else if (c < 0x20 || c >= 0x80) {
                AppendNumber(rtf, "\\u%ld ", static_cast<short>(c));
            } else {
                rtf += static_cast<char>(c);
            }
        }
        if (mark) rtf += '}';
        if (end == text.size()) break;
        rtf += "\\par\n";
        start = end + (text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n' ? 2 : 1);
    }
    // Plain text ending in a line break has an empty last line; the last \par read becomes the
    // document's own end, so one more keeps it.
    if (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) rtf += "\\par";
    rtf += '}';
    return rtf;
}

struct ByteSource {
    const char* data;
    size_t size;
    size_t pos;
};

DWORD CALLBACK ReadBytes(DWORD_PTR cookie, LPBYTE buffer, LONG want, LONG* got) {
    auto* s = reinterpret_cast<ByteSource*>(cookie);
    const size_t n = std::min(static_cast<size_t>(want), s->size - s->pos);
    std::memcpy(buffer, s->data + s->pos, n);
    s->pos += n;
    *got = static_cast<LONG>(n);
    return 0;
}

// UTF-16 straight from the converted text, never ending a chunk between CR and LF: wine's
// reader takes a CR LF split over two chunks for two line breaks.
DWORD CALLBACK ReadWide(DWORD_PTR cookie, LPBYTE buffer, LONG want, LONG* got) {
    auto* s = reinterpret_cast<ByteSource*>(cookie);
    const auto* text = reinterpret_cast<const wchar_t*>(s->data);
    const size_t total = s->size / sizeof(wchar_t);
    size_t at = s->pos / sizeof(wchar_t);
    size_t n = std::min(static_cast<size_t>(want) / sizeof(wchar_t), total - at);
    if (n > 1 && at + n < total && text[at + n - 1] == L'\r' && text[at + n] == L'\n') --n;
    std::memcpy(buffer, text + at, n * sizeof(wchar_t));
    s->pos += n * sizeof(wchar_t);
    *got = static_cast<LONG>(n * sizeof(wchar_t));
    return 0;
}

void StreamIn(HWND edit, UINT format, EDITSTREAMCALLBACK callback, const void* data, size_t size) {
    ByteSource src{static_cast<const char*>(data), size, 0};
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&src);
    es.pfnCallback = callback;
    SendMessageW(edit, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&es));
}

// (a)-(c) fast, (d) and (e) the output of (a) and (b) paced over 1-2 s.
constexpr int kCases = 5;

enum Method { kSetText, kStreamText, kStreamRtf, kMethods };
const char* const kMethodNames[kMethods] = {"SetWindowTextW", "EM_STREAMIN text", "EM_STREAMIN RTF"};

CHARFORMAT2W PaneFormat() {
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE;
    cf.yHeight = 200;
    cf.crTextColor = kPaneText;
    cf.bCharSet = SHIFTJIS_CHARSET;
    cf.bPitchAndFamily = FIXED_PITCH;
    wcsncpy(cf.szFaceName, kPaneFace, LF_FACESIZE - 1);
    return cf;
}

long TextLength(HWND edit) {
    GETTEXTLENGTHEX gl{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<long>(SendMessageW(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gl), 0));
}

struct Fill {
    double total = 0;    // from the process start to painted (and, replacing, answering again)
    double run = 0;      // process start until its output has ended
    double convert = 0;  // code page 932 to UTF-16
    double prepare = 0;  // rich text built
    double put = 0;      // the control's own work
    double paint = 0;
    double free = 0;     // the replaced control destroyed and the queue emptied
    long length = 0;     // the control's text length afterwards (a check that all methods agree)
};

struct Case {
    const char* name;
    std::wstring commandLine;
    bool markErrors;
    bool replacing;  // (c): the pane holds the previous case's text
};

class Floor {
public:
    Floor(int width, int height, const std::wstring& folder, bool newConsole)
        : width_(width), height_(height), folder_(folder), newConsole_(newConsole) {
        LoadLibraryW(L"msftedit.dll");
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        nul_ = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);
        top_ = CreateWindowExW(0, L"STATIC", L"floor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, width + 40,
                               height + 60, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        PumpMessages();
    }
    ~Floor() {
        if (edit_) DestroyWindow(edit_);
        DestroyWindow(top_);
        if (nul_ != INVALID_HANDLE_VALUE) CloseHandle(nul_);
    }
    void SetNewConsole(bool on) { newConsole_ = on; }

    // Only the start and end of the assembler: what every case pays before any text exists.
    double SpawnOnly(const std::wstring& commandLine) {
        const double t0 = Now();
        RunHidden(commandLine, folder_, newConsole_, nul_);
        return Now() - t0;
    }

    Fill Run(const Case& c, Method m) {
        if (!c.replacing) {  // a fresh pane, untimed, as make_bench's first two cases have it
            if (edit_) DestroyWindow(edit_);
            edit_ = CreatePane(top_, width_, height_);
            PumpMessages();
        }
        Fill f;
        const double t0 = Now();
        HWND old = nullptr;
        if (c.replacing) {
            // The old control goes out of sight at once; its text is freed once the new one shows.
            old = edit_;
            ShowWindow(old, SW_HIDE);
            edit_ = CreatePane(top_, width_, height_);
        }
        const std::string bytes = RunHidden(c.commandLine, folder_, newConsole_, nul_);
        const double t1 = Now();
        const std::wstring text = FromCp932(bytes);
        const double t2 = Now();
        std::string rtf;
        if (m == kStreamRtf) rtf = RichText(text, c.markErrors);
        const double t3 = Now();
        switch (m) {
        case kSetText: SetWindowTextW(edit_, text.c_str()); break;
        case kStreamText: StreamIn(edit_, SF_TEXT | SF_UNICODE, ReadWide, text.data(), text.size() * sizeof(wchar_t)); break;
        case kStreamRtf: StreamIn(edit_, SF_RTF, ReadBytes, rtf.data(), rtf.size()); break;
        default: break;
        }
        const double t4 = Now();
        UpdateWindow(edit_);
        const double t5 = Now();
        if (old) {
            DestroyWindow(old);
            PumpMessages();
        }
        const double t6 = Now();
        f.run = t1 - t0;
        f.convert = t2 - t1;
        f.prepare = t3 - t2;
        f.put = t4 - t3;
        f.paint = t5 - t4;
        f.free = t6 - t5;
        f.total = t6 - t0;
        f.length = TextLength(edit_);
        PumpMessages();
        return f;
    }

private:
    int width_, height_;
    std::wstring folder_;
    bool newConsole_;
    HANDLE nul_ = INVALID_HANDLE_VALUE;
    HWND top_ = nullptr;
    HWND edit_ = nullptr;
};

double Best(const std::vector<double>& v) { return v.empty() ? -1 : *std::min_element(v.begin(), v.end()); }

}  // namespace

HWND CreatePane(HWND parent, int width, int height) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_AUTOHSCROLL |
                        ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN | ES_DISABLENOSCROLL | ES_READONLY;
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, MSFTEDIT_CLASS, L"", style, 0, 0, width, height, parent, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    SendMessageW(edit, EM_SETUNDOLIMIT, 0, 0);
    SendMessageW(edit, EM_EXLIMITTEXT, 0, 0x3FFFFFFF);
    SendMessageW(edit, EM_SETBKGNDCOLOR, 0, kPaneBack);
    CHARFORMAT2W cf = PaneFormat();
    SendMessageW(edit, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    return edit;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--reference-window") == 0) return ReferenceWindowMain();
    // The program's pane at its first start without settings.
    if (argc > 1 && std::strcmp(argv[1], "--clear-ways") == 0)
        return ClearWaysMain(argc > 2 ? std::max(1, std::atoi(argv[2])) : 3, 447, 312);
    // Only the start-up figures: what one looks at while working on the start.
    const bool startUpOnly = argc > 1 && std::strcmp(argv[1], "--start-up-only") == 0;
    if (startUpOnly) {
        --argc;
        ++argv;
    }

    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::wstring tools = argc > 2 ? WidenAcp(argv[2]) : ModuleDir() + L"\\..\\tools";
    const std::wstring program = argc > 3 ? WidenAcp(argv[3]) : ModuleDir() + L"\\IDE_QUELMAR.exe";
    const std::wstring fake = tools + L"\\fake_quelmar.exe";
    for (const std::wstring& need : {fake, program}) {
        if (GetFileAttributesW(need.c_str()) == INVALID_FILE_ATTRIBUTES) {
            std::fprintf(stderr, "floor_bench: missing %ls\n", need.c_str());
            return 2;
        }
    }

    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    const std::wstring work = std::wstring(tmp) + L"floor_bench_" + std::to_wstring(GetCurrentProcessId());
    RemoveTree(work);
    CreateDirectoryW(work.c_str(), nullptr);

    // Start-up first: it also tells the pane's size in a first start without settings.
    const std::wstring appFolder = work + L"\\app";
    CreateDirectoryW(appFolder.c_str(), nullptr);
    const std::wstring appCopy = appFolder + L"\\IDE_QUELMAR.exe";
    if (!CopyFileW(program.c_str(), appCopy.c_str(), FALSE)) {
        std::fprintf(stderr, "floor_bench: cannot copy %ls\n", program.c_str());
        return 2;
    }
    int paneWidth = 0, paneHeight = 0;
    std::vector<double> programStarts, referenceStarts;
    // The start-up also tells the pane's size, so it runs once untimed when not wanted.
    for (int rep = 1; rep <= (CaseWanted('s') ? repetitions : 1); ++rep) {
        DeleteFileW((appFolder + L"\\IDE_QUELMAR.ini").c_str());
        const Started p = TimeStart(appCopy, L"", kProgramClass);
        if (!CaseWanted('s')) {
            paneWidth = p.paneWidth;
            paneHeight = p.paneHeight;
            break;
        }
        const Started r = TimeStart(ModulePath(), L"--reference-window", kReferenceClass);
        if (p.seconds >= 0) programStarts.push_back(p.seconds);
        if (r.seconds >= 0) referenceStarts.push_back(r.seconds);
        if (p.paneWidth > 0 && paneWidth == 0) {
            paneWidth = p.paneWidth;
            paneHeight = p.paneHeight;
        }
        std::printf("run %d start-up: program %6.3f s  reference %6.3f s\n", rep, p.seconds, r.seconds);
        std::fflush(stdout);
    }
    if (paneWidth == 0) {  // the default window's pane, should the program not have shown one
        paneWidth = 453;
        paneHeight = 298;
    }
    std::printf("pane %d x %d\n", paneWidth, paneHeight);
    if (startUpOnly) {
        std::printf("result startup program %.4f reference %.4f\n", Best(programStarts), Best(referenceStarts));
        RemoveTree(work);
        return 0;
    }

    const std::wstring prj = work + L"\\prj";
    CreateDirectoryW(prj.c_str(), nullptr);
    const std::wstring errSource = prj + L"\\errors.asm";
    const std::wstring lstSource = prj + L"\\listing.asm";
    const std::wstring slowErrSource = prj + L"\\errors_paced.asm";
    const std::wstring slowLstSource = prj + L"\\listing_paced.asm";
    const std::wstring emptySource = prj + L"\\empty.asm";
    for (const std::wstring& s : {errSource, lstSource, slowErrSource, slowLstSource, emptySource})
        WriteBytes(s, "\tnop\r\n");
    WriteBytes(prj + L"\\errors.fake", bench::ErrorScript(Narrow932(errSource), false));
    WriteBytes(prj + L"\\listing.fake", bench::ListingScript(false));
    WriteBytes(prj + L"\\errors_paced.fake", bench::ErrorScript(Narrow932(slowErrSource), true));
    WriteBytes(prj + L"\\listing_paced.fake", bench::ListingScript(true));
    WriteBytes(prj + L"\\empty.fake", "# no output\r\nnoobj\r\n");
    // The command lines the make command gives the assembler.
    const std::wstring quotedFake = fake.find(L' ') != std::wstring::npos ? L"\"" + fake + L"\"" : fake;
    const Case cases[kCases] = {
        {"(a) 20,000 lines, 2,000 errors", quotedFake + L" \"" + errSource + L"\"", true, false},
        {"(b) 2 MiB listing", quotedFake + L" \"" + lstSource + L"\" obj_list", false, false},
        {"(c) again, pane full", quotedFake + L" \"" + lstSource + L"\" obj_list", false, true},
        {"(d) (a) written over 1-2 s", quotedFake + L" \"" + slowErrSource + L"\"", true, false},
        {"(e) (b) written over 1-2 s", quotedFake + L" \"" + slowLstSource + L"\" obj_list", false, false},
    };

    Floor floor(paneWidth, paneHeight, prj, true);

    // The two ways to start a console program hidden, by themselves; the quicker one serves.
    std::vector<double> spawn[2];
    for (int rep = 0; rep < std::max(repetitions, 5); ++rep) {
        for (int newConsole = 0; newConsole < 2; ++newConsole) {
            floor.SetNewConsole(newConsole != 0);
            spawn[newConsole].push_back(floor.SpawnOnly(quotedFake + L" \"" + emptySource + L"\""));
        }
    }
    const bool newConsole = Best(spawn[1]) <= Best(spawn[0]);
    floor.SetNewConsole(newConsole);
    std::printf("assembler start and end alone: CREATE_NO_WINDOW %6.3f s, CREATE_NEW_CONSOLE+SW_HIDE %6.3f s; using %s\n",
                Best(spawn[0]), Best(spawn[1]), newConsole ? "CREATE_NEW_CONSOLE" : "CREATE_NO_WINDOW");
    std::printf("result spawn %.4f\n", std::min(Best(spawn[0]), Best(spawn[1])));
    std::fflush(stdout);

    std::vector<Fill> fills[kCases][kMethods];
    for (int rep = 1; rep <= repetitions; ++rep) {
        for (int m = 0; m < kMethods; ++m) {
            for (int c = 0; c < kCases; ++c) {
                // (c) is (b) again: it needs (b) before it.
                if (!CaseWanted(static_cast<char>('a' + c)) && !(c == 1 && CaseWanted('c'))) continue;
                const Fill f = floor.Run(cases[c], static_cast<Method>(m));
                fills[c][m].push_back(f);
                std::printf("run %d %-31s %-17s %6.3f s  (run %5.3f conv %5.3f rtf %5.3f put %5.3f paint %5.3f"
                            " free %5.3f)  %ld chars\n",
                            rep, cases[c].name, kMethodNames[m], f.total, f.run, f.convert, f.prepare, f.put, f.paint,
                            f.free, f.length);
                std::fflush(stdout);
            }
        }
    }

    std::printf("\n%-31s %-17s %8s %8s %8s %8s %8s %8s %8s\n", "best of each", "method", "total", "run", "convert",
                "rtf", "put", "paint", "free");
    for (int c = 0; c < kCases; ++c) {
        if (fills[c][0].empty()) continue;
        int bestMethod = 0;
        double bestTotal[kMethods];
        for (int m = 0; m < kMethods; ++m) {
            const auto& v = fills[c][m];
            const auto best = std::min_element(v.begin(), v.end(),
                                               [](const Fill& x, const Fill& y) { return x.total < y.total; });
            bestTotal[m] = best->total;
            if (best->total < bestTotal[bestMethod]) bestMethod = m;
            std::printf("%-31s %-17s %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f\n", cases[c].name, kMethodNames[m],
                        best->total, best->run, best->convert, best->prepare, best->put, best->paint, best->free);
            if (best->length != fills[c][0].front().length)
                std::printf("  note: %s leaves %ld chars, SetWindowTextW %ld\n", kMethodNames[m], best->length,
                            fills[c][0].front().length);
        }
        // "marked": the quickest way that also shows the error lines as the make command does.
        std::printf("result case %c floor %.4f method %d marked %.4f\n", 'a' + c, bestTotal[bestMethod], bestMethod,
                    cases[c].markErrors ? bestTotal[kStreamRtf] : bestTotal[bestMethod]);
    }
    if (CaseWanted('s'))
        std::printf("result startup program %.4f reference %.4f\n", Best(programStarts), Best(referenceStarts));
    std::fflush(stdout);
    RemoveTree(work);
    return 0;
}
