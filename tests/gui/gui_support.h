#pragma once
// Support for the window tests: a scripted Desktop that records every modal interaction, and a
// fixture with the real main window living in a temporary folder of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main_window_seam.h"
#include "message_pump_win.h"
#include "platform/desktop.h"
#include "window_reading_win.h"

struct DesktopCall {
    DesktopCall(std::string k = {}, std::string t = {}, std::string c = {}, std::string e = {})
        : kind(std::move(k)), text(std::move(t)), caption(std::move(c)), extra(std::move(e)) {}
    std::string kind;     // "notice", "question", "block", "error", "beep", "flash", "unflash", "open", "save", "font", "color", "shell", "modal"
    std::string text;     // notice/question/error text; shell: file
    std::string caption;  // question caption; shell: parameters
    std::string extra;    // shell: directory
    FileDialogSetup dialog;   // open/save: the setup as the handler gave it
    FontDialogKind fontKind = FontDialogKind::OutputPane;
    FontChoice font;          // font: what the handler offered
};

class FakeDesktop : public Desktop {
public:
    std::vector<DesktopCall> calls;
    std::deque<bool> answers;                              // questions; empty -> No
    // questions with a cancel button; when empty, answers gives Yes or No (empty -> No)
    std::deque<Answer> choices;
    std::deque<std::optional<std::string>> files;          // open/save dialogs; empty -> cancelled
    std::deque<std::optional<FontChoice>> fonts;           // font dialogs; empty -> cancelled
    std::deque<std::optional<uint32_t>> colors;            // colour dialogs; empty -> cancelled
    std::function<void()> modalScript;                     // runs while a modal window is open
    std::function<void()> onOpenDialog;                    // runs inside an open/save dialog (e.g. chdir)
    // runs after a shell call is recorded (e.g. to hand it to the real shell); gives the
    // system's reason for a failed start, empty for a start
    std::function<std::string(const std::string&, const std::string&, const std::string&, bool)> onShellOpen;
    std::function<void()> onNotice;                        // runs inside a notice (e.g. to look at the window)
    int chooseFilterIndex = 0;                             // non-zero: the filter the user picks
    bool leftShift = false;
    bool lastShellOwned = false;
    int screenWidth = 1024, screenHeight = 768, ppi = 96;
    int workAreaWidth = 1024, workAreaHeight = 738;

    void Notice(const std::string& text) override {
        calls.push_back({"notice", text});
        if (onNotice) onNotice();
    }
    bool Question(const std::string& text, const std::string& caption) override {
        calls.push_back({"question", text, caption});
        if (answers.empty()) return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    Answer QuestionWithCancel(const std::string& text, const std::string& caption) override {
        if (choices.empty()) return Question(text, caption) ? Answer::Yes : Answer::No;
        calls.push_back({"question", text, caption});
        const Answer a = choices.front();
        choices.pop_front();
        return a;
    }
    void ErrorBox(const std::string& text) override { calls.push_back({"error", text}); }
    void Beep() override { calls.push_back({"beep"}); }
    void FlashTaskbarButton() override { calls.push_back({"flash"}); }
    void StopFlashingTaskbarButton() override { calls.push_back({"unflash"}); }
    bool OpenFileDialog(FileDialogSetup& setup, std::string& chosen) override { return FileDialog("open", setup, chosen); }
    bool SaveFileDialog(FileDialogSetup& setup, std::string& chosen) override { return FileDialog("save", setup, chosen); }
    bool FontDialog(FontChoice& font, FontDialogKind kind) override {
        DesktopCall c{"font"};
        c.font = font;
        c.fontKind = kind;
        calls.push_back(c);
        if (fonts.empty()) return false;
        auto f = fonts.front();
        fonts.pop_front();
        if (!f) return false;
        font = *f;
        return true;
    }
    bool ColorDialog(uint32_t& color) override {
        calls.push_back({"color", std::to_string(color)});
        if (colors.empty()) return false;
        auto c = colors.front();
        colors.pop_front();
        if (!c) return false;
        color = *c;
        return true;
    }
    std::string ShellOpen(const std::string& file, const std::string& parameters, const std::string& directory,
                          bool owned) override {
        calls.push_back({"shell", file, parameters, directory});
        lastShellOwned = owned;
        return onShellOpen ? onShellOpen(file, parameters, directory, owned) : std::string();
    }
    void ExplainRefusedSessionEnd(const std::string& reason) override { calls.push_back({"block", reason}); }
    void RunModal(const std::function<void()>& show, const std::function<bool()>& isOpen) override {
        calls.push_back({"modal"});
        show();
        if (modalScript) modalScript();
        ASSERT_FALSE(isOpen()) << "the modal window is still open after the script";
    }
    bool LeftShiftDown() override { return leftShift; }
    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }
    int WorkAreaWidth() override { return workAreaWidth; }
    int WorkAreaHeight() override { return workAreaHeight; }
    int PixelsPerInch() override { return ppi; }

    // The calls of one kind, in order.
    std::vector<DesktopCall> Of(const std::string& kind) const {
        std::vector<DesktopCall> r;
        for (const auto& c : calls)
            if (c.kind == kind) r.push_back(c);
        return r;
    }
    void Clear() { calls.clear(); }

private:
    bool FileDialog(const char* kind, FileDialogSetup& setup, std::string& chosen) {
        DesktopCall c{kind};
        c.dialog = setup;
        calls.push_back(c);
        if (onOpenDialog) onOpenDialog();
        if (chooseFilterIndex) setup.filterIndex = chooseFilterIndex;
        if (files.empty()) return false;
        auto f = files.front();
        files.pop_front();
        if (!f) return false;
        chosen = *f;
        return true;
    }
};

// Code page 932 <-> the test's own paths.
std::string TempRoot();                          // a fresh folder for this test (CP932 path)
void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);
// The texts of a menu's items, separators as "-".
std::vector<std::string> MenuTexts(HMENU menu);
// The pane's lines as the pane splits them, as the control holds them; the last one after the
// last break.
std::vector<std::wstring> PaneLines(const RichEdit& pane);
// The same in code page 932.
std::vector<std::string> PaneTextLines(const RichEdit& pane);
// The pane's whole text in code page 932.
std::string PaneText(const RichEdit& pane);
// The number of lines as the control counts them.
int PaneLineCount(const RichEdit& pane);
// Underline, bold, italic and strike-out of the selection's character format.
DWORD PaneSelectionEffects(const RichEdit& pane);
bool PathExists(const std::string& path);
// The settings file of a program in binDir.
inline std::string Ini(const std::string& binDir) { return binDir + "\\IDE_QUELMAR.ini"; }
// Runs the close sequence with the given answers (the first one is the quit question's);
// whether the window may close.
bool CloseMainWindow(FakeDesktop& desktop, MainWindowSeam& window, std::deque<bool> answers = {true});
std::string CurrentDir();
// Folder of the stand-in tools (fake_quelmar.exe, fake_editor.exe), as a Windows path.
std::string ToolsDir();
// A Windows path for a path given by the environment (a Unix path under wine becomes Z:\...).
std::string HostPathToWindows(const std::string& path);
void PumpMessages();
// Sends what Explorer delivers when files are dropped at the middle of a control of form.
void DropFiles(HWND form, HWND on, const std::vector<std::wstring>& names);
// Errors raised in event handlers while no test's window takes them fail the running test
// (instead of opening a message box that nobody closes).
void ReportStrayEventErrorsAsFailures();
// Generous limits for waits that only guard against a hang: a busy machine never reaches them.
constexpr DWORD kHangGuardMs = 60000;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the main window as the program does, with the executable "IDE_QUELMAR.exe" in
    // exeDir (default: a folder "bin" in the test's root). Write an .ini there first to load it.
    void StartWindow(const std::string& exeDir = "");
    // Puts entries into a list as a loaded project would (silently, project unchanged).
    void Fill(FileLists::View& view, std::initializer_list<std::string> entries);
    // Handles the window's messages, as the program's loop does, until the build started last
    // has ended (a failure after a minute).
    void WaitForBuild();
    // Shows text in the output pane as a build's output is shown: through the build log,
    // its error lines marked.
    void ShowOutput(const std::string& text);
    // The work folder moves there, as when a source from that folder is registered.
    void MoveWorkFolder(const std::string& folder);
    // The project holds a change that is not saved: an edit file registered, as the user does.
    void ChangeProject();

    FakeDesktop desktop;
    std::unique_ptr<MainWindowSeam> window;
    std::string root;    // the test's own folder
    std::string binDir;  // the folder of the (pretend) executable
    std::string appDataDir;  // %APPDATA% while the test runs
    std::string savedCwd;

private:
    std::optional<std::wstring> savedAppData_;  // %APPDATA% before the test (none: unset)
};
