// Times the make command end to end against the stand-in assembler, and compares each time
// with putting the same text into a bare rich-edit control in the same run.
//
//     make_bench.exe [repetitions] [folder of fake_quelmar.exe, default ..\tools]
//
// Cases: (a) 20,000 lines, about 1.3 MB, 2,000 of them error lines; (b) a listing of nearly
// 2 MiB; (c) the same listing again right after (b), with the pane full; (d) and (e) the
// output of (a) and (b) written over 1-2 s, so that it is shown while the assembler runs.
// All but (c) start with an empty pane, emptied untimed, as a fresh start has it. The make command is timed
// until its result is painted; what it leaves to the message loop afterwards is shown apart.
// Not a test: it prints figures and exits 0.
#include <windows.h>
#include <richedit.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/startup_win.h"
#include "platform/application_win.h"
#include "platform/desktop.h"
#include "platform/encoding.h"
#include "cases.h"
#include "clock.h"
#include "main_window_seam.h"
#include "message_pump_win.h"
#include "stand_in_scripts.h"
#include "window_reading_win.h"

namespace fs = std::filesystem;

namespace {

// Answers nothing and shows nothing: the bench has no user.
class QuietDesktop : public Desktop {
public:
    int beeps = 0;
    std::vector<std::string> notices;
    void Notice(const std::string& text) override { notices.push_back(text); }
    bool Question(const std::string&, const std::string&) override { return false; }
    Answer QuestionWithCancel(const std::string&, const std::string&) override { return Answer::No; }
    void ErrorBox(const std::string& text) override { notices.push_back(text); }
    void Beep() override { ++beeps; }
    void ExplainRefusedSessionEnd(const std::string&) override {}
    void FlashTaskbarButton() override {}
    void StopFlashingTaskbarButton() override {}
    bool OpenFileDialog(FileDialogSetup&, std::string&) override { return false; }
    bool SaveFileDialog(FileDialogSetup&, std::string&) override { return false; }
    bool FontDialog(FontChoice&, FontDialogKind) override { return false; }
    bool ColorDialog(uint32_t&) override { return false; }
    std::string ShellOpen(const std::string&, const std::string&, const std::string&, bool) override { return {}; }
    void RunModal(const std::function<void()>&, const std::function<bool()>&) override {}
    bool LeftShiftDown() override { return false; }
    int ScreenWidth() override { return 1280; }
    int ScreenHeight() override { return 1024; }
    int WorkAreaWidth() override { return 1280; }
    int WorkAreaHeight() override { return 994; }
    int PixelsPerInch() override { return 96; }
};

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A rich-edit control with the pane's styles and font, in a shown window of its own.
class BareRichEdit {
public:
    // A control of the pane's size in a window whose top left corner is at (x, y).
    BareRichEdit(int x, int y, int width, int height, const CHARFORMAT2W& font) : font_(font) {
        LoadLibraryW(L"msftedit.dll");
        top_ = CreateWindowExW(0, L"STATIC", L"bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width + 40,
                               height + 60, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        DWORD style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_AUTOHSCROLL |
                      ES_AUTOVSCROLL | ES_NOHIDESEL | ES_WANTRETURN | ES_DISABLENOSCROLL | ES_READONLY;
        edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, MSFTEDIT_CLASS, L"", style, 0, 0, width, height, top_, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        Setup();
    }
    ~BareRichEdit() { DestroyWindow(top_); }
    // Seconds to put the text in and show it, streamed as plain text as the pane does it, and
    // (for comparison) by EM_SETTEXTEX.
    void SetText(const std::wstring& text, double& byStream, double& bySetText) {
        SETTEXTEX st{ST_DEFAULT, 1200};
        double t0 = Now();
        SendMessageW(edit_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&st), reinterpret_cast<LPARAM>(text.c_str()));
        UpdateWindow(edit_);
        bySetText = Now() - t0;
        Empty();

        const std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
        t0 = Now();
        StreamIntoRichEdit(edit_, bytes, SF_TEXT | SF_UNICODE);
        UpdateWindow(edit_);
        byStream = Now() - t0;
        Empty();
    }

private:
    // A fresh control: emptying a full one by any message is itself slow on some systems.
    void Empty() {
        RECT rc{};
        GetWindowRect(edit_, &rc);
        DWORD style = static_cast<DWORD>(GetWindowLongW(edit_, GWL_STYLE));
        DestroyWindow(edit_);
        edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, MSFTEDIT_CLASS, L"", style, 0, 0, rc.right - rc.left,
                                rc.bottom - rc.top, top_, nullptr, GetModuleHandleW(nullptr), nullptr);
        Setup();
    }
    void Setup() {
        SendMessageW(edit_, EM_EXLIMITTEXT, 0, 0x3FFFFFFF);
        SendMessageW(edit_, EM_SETUNDOLIMIT, 0, 0);
        SendMessageW(edit_, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&font_));
    }
    CHARFORMAT2W font_;
    HWND top_ = nullptr;
    HWND edit_ = nullptr;
};

struct Result {
    double make = 0;   // the command, until its result is painted
    double after = 0;  // work left to the message loop afterwards (freeing the old text)
    double bare = 0;   // the same text streamed into a bare control
    double bareSetText = 0;
    size_t chars = 0;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string ModuleDir() {
    std::wstring buf(32768, L'\0');
    buf.resize(GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size())));
    return Narrow(fs::path(buf).parent_path().wstring());
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string tools = argc > 2 ? argv[2] : ModuleDir() + "\\..\\tools";
    const std::string fake = tools + "\\fake_quelmar.exe";
    if (GetFileAttributesW(Widen(fake).c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::fprintf(stderr, "make_bench: no stand-in assembler at %s\n", fake.c_str());
        return 2;
    }

    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    const fs::path work = fs::path(tmp) / (L"quelmar_bench_" + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(work);
    fs::create_directories(work / L"prj");
    const std::string prj = Narrow((work / L"prj").wstring());
    const std::string errSource = prj + "\\errors.asm";
    const std::string lstSource = prj + "\\listing.asm";
    const std::string slowErrSource = prj + "\\errors_paced.asm";
    const std::string slowLstSource = prj + "\\listing_paced.asm";
    for (const std::string& source : {errSource, lstSource, slowErrSource, slowLstSource})
        WriteBytes(Widen(source), "\tnop\r\n");
    size_t errBytes = 0, lstBytes = 0;
    WriteBytes(Widen(prj + "\\errors.fake"), bench::ErrorScript(errSource, false, &errBytes));
    WriteBytes(Widen(prj + "\\listing.fake"), bench::ListingScript(false, &lstBytes));
    WriteBytes(Widen(prj + "\\errors_paced.fake"), bench::ErrorScript(slowErrSource, true));
    WriteBytes(Widen(prj + "\\listing_paced.fake"), bench::ListingScript(true));

    QuietDesktop desktop;
    std::unique_ptr<MainWindowSeam> window = StartMainWindow<MainWindowSeam>(desktop, (work / L"IDE_QUELMAR.exe").wstring());
    window->Show();
    ProcessMessages(window->Handle());
    window->settings.assemblerPath = fake;
    window->settings.echoAssemblerCommand = true;
    RECT formRect{};
    GetWindowRect(window->Handle(), &formRect);
    CHARFORMAT2W paneFont{};
    paneFont.cbSize = sizeof paneFont;
    SendMessageW(window->outputPane.pane.Handle(), EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&paneFont));
    // Beside the form, not over it.
    BareRichEdit bare(formRect.right + 10, formRect.top, window->outputPane.pane.Width(), window->outputPane.pane.Height(), paneFont);

    auto build = [&](const std::string& source, bool listing, bool freshPane, Result& r) {
        if (freshPane) {
            window->outputPane.Clear();
            ProcessMessages(window->Handle());
        }
        // As when the source is registered: the lists show it and the project folder is its own.
        window->projectDocument.ReplaceLists({source}, {});
        window->projectDocument.FollowSource(source);
        (listing ? window->buildsAndTools.listingRadio : window->buildsAndTools.objectRadio).SetChecked(true);
        double t0 = Now();
        window->buildsAndTools.OnMake();
        PumpMessagesUntil(window->Handle(), [&] { return !window->buildsAndTools.Running(); }, 600000);
        window->outputPane.pane.Update();
        r.make = Now() - t0;
        t0 = Now();
        ProcessMessages(window->Handle());
        r.after = Now() - t0;
        const std::wstring text = PaneTextW(window->outputPane.pane);
        r.chars = text.size();
        bare.SetText(text, r.bare, r.bareSetText);
        ProcessMessages(window->Handle());
    };

    std::printf("stand-in output: (a) %zu bytes, (b) %zu bytes\n", errBytes, lstBytes);
    constexpr int kCases = 5;
    const char* names[kCases] = {"(a) 20,000 lines, 2,000 errors", "(b) 2 MiB listing", "(c) again, pane full",
                                 "(d) (a) written over 1-2 s", "(e) (b) written over 1-2 s"};
    std::vector<Result> results[kCases];
    for (int rep = 1; rep <= repetitions; ++rep) {
        Result r[kCases];
        bool ran[kCases] = {};
        const struct {
            const std::string& source;
            bool listing, freshPane;
        } runs[kCases] = {{errSource, false, true},
                          {lstSource, true, true},
                          {lstSource, true, false},
                          {slowErrSource, false, true},
                          {slowLstSource, true, true}};
        for (int i = 0; i < kCases; ++i) {
            // (c) is (b) again: it needs (b) before it.
            if (!CaseWanted(static_cast<char>('a' + i)) && !(i == 1 && CaseWanted('c'))) continue;
            build(runs[i].source, runs[i].listing, runs[i].freshPane, r[i]);
            ran[i] = true;
        }
        for (int i = 0; i < kCases; ++i) {
            if (!ran[i]) continue;
            results[i].push_back(r[i]);
            std::printf("run %d %-31s make %6.3f s (then %5.3f s idle)  bare %6.3f s (EM_SETTEXTEX %6.3f s)  ratio %5.2f"
                        "  %zu chars\n",
                        rep, names[i], r[i].make, r[i].after, r[i].bare, r[i].bareSetText, r[i].make / r[i].bare,
                        r[i].chars);
        }
        std::fflush(stdout);
    }
    // Other work on the machine only ever adds time, so the fastest runs are compared too.
    std::printf("%-31s %13s %17s\n", "", "median ratio", "fastest/fastest");
    for (int i = 0; i < kCases; ++i) {
        if (results[i].empty()) continue;
        std::vector<double> ratios, makes, bares;
        for (const Result& r : results[i]) {
            ratios.push_back(r.make / r.bare);
            makes.push_back(r.make);
            bares.push_back(r.bare);
        }
        const double fastest = *std::min_element(makes.begin(), makes.end()) / *std::min_element(bares.begin(), bares.end());
        std::printf("%-31s %13.2f %17.2f\n", names[i], Median(ratios), fastest);
    }
    for (const std::string& n : desktop.notices) std::printf("notice: %s\n", n.c_str());
    std::fflush(stdout);

    window->form.onDestroy = nullptr;
    std::error_code ec;
    fs::remove_all(work, ec);
    return 0;
}
