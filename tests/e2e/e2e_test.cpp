// The real IDE_QUELMAR.exe, started as a user starts it and driven from outside with window
// messages: a user's first hour, a second start while the first still runs (also while it
// builds or shows a dialog), and a start from a damaged settings file.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "driver.h"

using namespace e2e;

namespace {

const wchar_t kMainCaption[] = L" IDE_QUELMAR  Ver.0.23";
const wchar_t kAppTitle[] = L"IDE_QUELMAR";
const wchar_t kTemplate[] = L"/jl=%L %F";
const wchar_t kSaveProjectItem[] = L"プロジェクトの保存 (&S)";
const wchar_t kRegisterSourceTitle[] = L"ソースファイルへの登録";
const wchar_t kRegisterOtherTitle[] = L"その他の編集ファイルへの登録";
const wchar_t kRegister[] = L"登録";

// The first line of the stand-in assembler's output; error lines follow, then a summary.
const wchar_t kBanner[] = L"QUELMAR stand-in (fake_quelmar), a test and demo tool";

std::vector<std::wstring> SplitParagraphs(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(L'\r', start);
        lines.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) return lines;
        start = end + 1;
    }
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& r) {
    char text[80];
    std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

// One record of a stand-in tool: the raw command line and the working folder.
struct ToolRun {
    std::wstring commandLine;
    std::wstring folder;
};

std::vector<ToolRun> ReadRecords(const std::wstring& path) {
    std::vector<ToolRun> runs;
    const std::wstring text = FromUtf8(ReadFileBytes(path));
    size_t pos = 0;
    while ((pos = text.find(L"cmdline=", pos)) != std::wstring::npos) {
        ToolRun run;
        size_t end = text.find(L'\n', pos);
        run.commandLine = text.substr(pos + 8, end - pos - 8);
        size_t cwd = text.find(L"cwd=", end);
        if (cwd == std::wstring::npos) break;
        size_t cwdEnd = text.find(L'\n', cwd);
        run.folder = text.substr(cwd + 4, cwdEnd - cwd - 4);
        runs.push_back(run);
        pos = cwdEnd;
    }
    return runs;
}

// The argument string: what follows the program's own token and the blank after it.
std::wstring ArgumentsOf(const std::wstring& commandLine) {
    size_t i = commandLine[0] == L'"' ? commandLine.find(L'"', 1) + 1 : commandLine.find(L' ');
    if (i == std::wstring::npos || i >= commandLine.size()) return {};
    if (commandLine[i] == L' ') ++i;
    return commandLine.substr(i);
}

bool SameFolder(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

// A text file as Notepad saves it as "Unicode" (the program reads and keeps that encoding).
std::string Utf16LeFile(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (const wchar_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    return bytes;
}

// Reproducible noise: the same bytes on every run.
std::string NoiseBytes(uint32_t seed, size_t size) {
    std::string bytes;
    uint32_t state = seed;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

struct SettingsDialog {
    HWND window = nullptr;
    HWND editorPath = nullptr;
    HWND editorTemplate = nullptr;
    HWND assemblerPath = nullptr;
    HWND standardMode = nullptr;
    HWND ok = nullptr;
};

// The single-line edits of a page, top to bottom.
std::vector<HWND> PageEdits(HWND page) {
    std::vector<HWND> edits;
    for (HWND w : FindDescendants(page, L"Edit"))
        if (GetParent(w) == page && !(GetWindowLongW(w, GWL_STYLE) & ES_MULTILINE)) edits.push_back(w);
    return edits;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring binFolder = ModuleFolder();
        const std::wstring tools = PathFromEnv(L"QUELMAR_TOOLS", binFolder + L"\\..\\tools");

        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temp);
        work_ = std::wstring(temp) + L"qe2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(GetTickCount64() % 100000);
        bin_ = work_ + L"\\BIN";
        exe_ = bin_ + L"\\IDE_QUELMAR.exe";
        ini_ = bin_ + L"\\IDE_QUELMAR.ini";
        // A blank, katakana and a kanji whose second byte in code page 932 is a backslash (表).
        projectDir_ = work_ + L"\\ソース 表";
        source_ = projectDir_ + L"\\main.asm";
        include_ = projectDir_ + L"\\main.h";
        editor_ = work_ + L"\\tools\\fake_editor.exe";
        assembler_ = work_ + L"\\tools\\fake_quelmar.exe";
        editorRecord_ = work_ + L"\\editor-record.txt";
        assemblerRecord_ = work_ + L"\\assembler-record.txt";

        ASSERT_TRUE(CreateDirectoryW(work_.c_str(), nullptr)) << ToUtf8(work_);
        ASSERT_TRUE(CreateDirectoryW(bin_.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((work_ + L"\\tools").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(projectDir_.c_str(), nullptr));
        ASSERT_TRUE(CopyFileW((binFolder + L"\\IDE_QUELMAR.exe").c_str(), exe_.c_str(), TRUE))
            << "no IDE_QUELMAR.exe beside the test in " << ToUtf8(binFolder);
        ASSERT_TRUE(CopyFileW((tools + L"\\fake_editor.exe").c_str(), editor_.c_str(), TRUE))
            << "no stand-in editor in " << ToUtf8(tools);
        ASSERT_TRUE(CopyFileW((tools + L"\\fake_quelmar.exe").c_str(), assembler_.c_str(), TRUE))
            << "no stand-in assembler in " << ToUtf8(tools);

        // Lines 4 and 6 are the ones the stand-in assembler reports.
        ASSERT_TRUE(WriteFileBytes(source_,
                                   "; end-to-end test source\r\n"
                                   "\tLIST\tP=16F84A\r\n"
                                   "\tINCLUDE\t\"main.h\"\r\n"
                                   "START\tMOVLW\t0x05\t;ERROR\r\n"
                                   "\tMOVWF\tPORTB\r\n"
                                   "\tGOTO\tNOWHERE\t;ERROR\r\n"
                                   "\tEND\r\n"));
        ASSERT_TRUE(WriteFileBytes(include_, "PORTB\tEQU\t0x06\r\n"));

        // The program passes its environment on to the tools it starts.
        SetEnvironmentVariableW(L"FAKE_EDITOR_RECORD", editorRecord_.c_str());
        SetEnvironmentVariableW(L"FAKE_QUELMAR_RECORD", assemblerRecord_.c_str());
    }

    void TearDown() override {
        if (HasFailure()) {
            std::printf("left for inspection: %s\n", ToUtf8(work_).c_str());
            return;
        }
        RemoveTree(work_);
    }

    // ---- the main window's controls, found as a user sees them ----
    static HWND Pane(HWND main) { return FindDescendant(main, L"RICHEDIT50W"); }
    static HWND Button(HWND main, const wchar_t* caption, size_t index = 0) {
        std::vector<HWND> found = FindDescendants(main, L"Button", caption);
        return index < found.size() ? found[index] : nullptr;
    }
    static HWND List(HWND main, size_t index) {
        std::vector<HWND> found = FindDescendants(main, L"ListBox");
        return index < found.size() ? found[index] : nullptr;
    }
    static HWND StatusBar(HWND main) { return FindDescendant(main, STATUSCLASSNAMEW); }

    void StartProgram(Program& ide) {
        ASSERT_TRUE(ide.Start(exe_, bin_)) << "cannot start " << ToUtf8(exe_);
        ASSERT_TRUE(ide.WaitMainWindow()) << "no main window\n" << ide.Describe();
        ASSERT_FALSE(ide.Menu().empty()) << "cannot read the main menu";
    }

    void OpenSettings(Program& ide, const wchar_t* item, SettingsDialog& d) {
        ASSERT_TRUE(ide.MenuCommand(item)) << "no menu item " << ToUtf8(item);
        d.window = ide.WaitTopWindow(L"QuelmarForm", kSettingsCaption);
        ASSERT_TRUE(d.window) << "the settings dialog did not open\n" << ide.Describe();
        HWND browseEditor = FindDescendant(d.window, L"Button", L"使用するエディタ");
        HWND browseAssembler = FindDescendant(d.window, L"Button", L"コンパイラ（QUELMAR.exe）のパス");
        ASSERT_TRUE(browseEditor && browseAssembler) << "browse buttons missing";
        std::vector<HWND> editorPage = PageEdits(GetParent(browseEditor));
        std::vector<HWND> assemblerPage = PageEdits(GetParent(browseAssembler));
        ASSERT_EQ(editorPage.size(), 2u) << "editor page: path and start option fields";
        ASSERT_EQ(assemblerPage.size(), 2u) << "assembler page: path and device fields";
        d.editorPath = editorPage[0];
        d.editorTemplate = editorPage[1];
        // The path field spans the page; the device field beside the kinds is short.
        d.assemblerPath = *std::max_element(assemblerPage.begin(), assemblerPage.end(), [](HWND a, HWND b) {
            RECT ra{}, rb{};
            GetWindowRect(a, &ra);
            GetWindowRect(b, &rb);
            return ra.right - ra.left < rb.right - rb.left;
        });
        d.standardMode = FindDescendant(d.window, L"Button", L"標準 （ファイル名のみを \"\" で括る）");
        d.ok = FindDescendant(d.window, L"Button", L"OK");
        ASSERT_TRUE(d.ok) << "no OK button";
    }

    void CloseSettings(Program& ide, const SettingsDialog& d) {
        Click(d.ok);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(d.window); })) << "the settings dialog stays open\n"
                                                                            << ide.Describe();
    }

    void RegisterFile(Program& ide, HWND button, const wchar_t* title, const std::wstring& path, HWND list) {
        ASSERT_TRUE(button);
        Click(button);
        HWND dialog = ide.WaitMessageBox(title);
        ASSERT_TRUE(dialog) << "no open dialog \"" << ToUtf8(title) << "\"\n" << ide.Describe();
        ASSERT_TRUE(ChooseFileInDialog(dialog, path)) << "no file-name field in the open dialog";
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }))
            << "the open dialog stays open\n" << ide.Describe();
        ASSERT_TRUE(WaitUntil([&] { return ListItems(list) == std::vector<std::wstring>{path}; }))
            << "the list does not hold " << ToUtf8(path) << "\n" << ide.Describe();
    }

    // Presses the make button and waits for the build's end: output in the pane and a selection.
    void Make(Program& ide, std::wstring& text, LONG& selStart, LONG& selEnd) {
        HWND make = Button(ide.Main(), L"メイク");
        ASSERT_TRUE(make);
        const size_t runsBefore = ReadRecords(assemblerRecord_).size();
        Click(make);
        const bool done = WaitUntil([&] {
            HWND pane = Pane(ide.Main());
            return pane && PaneText(ide.Process(), pane, text) && text.find(L"lines, 2 errors") != std::wstring::npos &&
                   PaneSelection(ide.Process(), pane, selStart, selEnd) && selEnd > selStart;
        });
        ASSERT_TRUE(done) << "the build did not end with output and a selected line; pane text:\n"
                          << ToUtf8(text) << "\n" << ide.Describe();
        std::vector<ToolRun> runs = ReadRecords(assemblerRecord_);
        ASSERT_EQ(runs.size(), runsBefore + 1) << "the assembler ran " << runs.size() - runsBefore << " times";
        EXPECT_EQ(runs.back().commandLine, assembler_ + L" \"" + source_ + L"\"");
        EXPECT_PRED2(SameFolder, runs.back().folder, projectDir_);
    }

    // The output of a build with errors: every error line underlined, the first one selected.
    void CheckErrorOutput(Program& ide, const std::wstring& text, LONG selStart, LONG selEnd) {
        const std::wstring error4 = source_ + L" 4 : Error: demo error";
        const std::wstring error6 = source_ + L" 6 : Error: demo error";
        const std::vector<std::wstring> lines = SplitParagraphs(text);
        ASSERT_GE(lines.size(), 4u) << ToUtf8(text);
        EXPECT_EQ(lines[0], kBanner);
        EXPECT_EQ(lines[1], error4);
        EXPECT_EQ(lines[2], error6);
        EXPECT_EQ(lines[3], L"7 lines, 2 errors");
        EXPECT_EQ(text.substr(static_cast<size_t>(selStart), static_cast<size_t>(selEnd - selStart)), error4)
            << "the first error line is not the selection";

        HWND pane = Pane(ide.Main());
        bool underlined = false;
        ASSERT_TRUE(SelectionUnderlined(ide.Process(), pane, underlined));
        EXPECT_TRUE(underlined) << "first error line not underlined";
        // The other lines, looked at by selecting them as a user would; then the selection back.
        LONG at = 0;
        for (size_t i = 0; i < 4; at += static_cast<LONG>(lines[i].size()) + 1, ++i) {
            if (i == 1) {
                EXPECT_EQ(at, selStart);
                continue;
            }
            ASSERT_TRUE(SetPaneSelection(ide.Process(), pane, at, at + static_cast<LONG>(lines[i].size())));
            ASSERT_TRUE(SelectionUnderlined(ide.Process(), pane, underlined));
            EXPECT_EQ(underlined, i == 2) << "line " << i + 1 << " of the output: " << ToUtf8(lines[i]);
        }
        ASSERT_TRUE(SetPaneSelection(ide.Process(), pane, selStart, selEnd));
    }

    void Quit(Program& ide) {
        ASSERT_TRUE(ide.MenuCommand(kQuitItem));
        HWND question = ide.WaitMessageBox(L" IDE_QUELMAR ");
        ASSERT_TRUE(question) << "no quit question\n" << ide.Describe();
        EXPECT_EQ(MessageBoxText(question), L"　終了しますか？");
        PressDialogButton(question, IDYES);
        bool projectQuestion = false;
        DWORD code = 99;
        const bool ended = WaitUntil([&] {
            if (HWND p = ide.FindTopWindow(L"#32770", L"　プロジェクトが変更されています")) {
                projectQuestion = true;
                PressDialogButton(p, IDNO);
            }
            return ide.WaitExit(0, code);
        });
        EXPECT_FALSE(projectQuestion) << "the saved project was taken for changed";
        ASSERT_TRUE(ended) << "the program did not end after Yes\n" << ide.Describe();
        EXPECT_EQ(code, 0u);
    }

    std::wstring work_, bin_, exe_, ini_, projectDir_, source_, include_, editor_, assembler_, editorRecord_,
        assemblerRecord_;
};

// "Open with" a project: the program started on a project file opens it, and a second start on
// another one hands it to the running program and ends without a window or a notice.
TEST_F(EndToEnd, ProjectOnTheCommandLineOpensAndASecondStartHandsItOver) {
    const std::wstring first = projectDir_ + L"\\first.prj";
    const std::wstring second = projectDir_ + L"\\second.prj";
    ASSERT_TRUE(WriteFileBytes(first, "[QUELMAR_Prj]\r\nLastAccess=\r\n[SrcFiles]\r\nNo.01=main.asm\r\n"
                                      "[EditFiles]\r\nNo.01=main.h\r\n"));
    ASSERT_TRUE(WriteFileBytes(second, "[QUELMAR_Prj]\r\nLastAccess=\r\n[SrcFiles]\r\nNo.01=other.asm\r\n"));

    // Relative to the folder it is started in.
    Program ide;
    ASSERT_TRUE(ide.Start(exe_, projectDir_, L"first.prj")) << "cannot start " << ToUtf8(exe_);
    HWND main = ide.WaitMainWindow();
    ASSERT_TRUE(main) << "no main window\n" << ide.Describe();
    EXPECT_EQ(ListItems(List(main, 0)), std::vector<std::wstring>{L"main.asm"});
    EXPECT_EQ(ListItems(List(main, 1)), std::vector<std::wstring>{L"main.h"});
    std::wstring panel;
    ASSERT_TRUE(StatusPanelText(ide.Process(), StatusBar(main), 1, panel));
    EXPECT_EQ(panel, first);
    EXPECT_FALSE(ide.FindTopWindow(L"#32770", kAppTitle)) << "a notice at start\n" << ide.Describe();

    // Quoted, with a blank and a kanji in the folder's name.
    Program again;
    ASSERT_TRUE(again.Start(exe_, work_, L"\"ソース 表\\second.prj\""));
    DWORD code = 99;
    ASSERT_TRUE(again.WaitExit(kStepTimeout, code)) << "the second start did not end\n" << again.Describe();
    EXPECT_EQ(code, 0u);
    HWND notice = ide.WaitMessageBox(kAppTitle);
    ASSERT_TRUE(notice) << "the running program did not open the project\n" << ide.Describe();
    EXPECT_EQ(MessageBoxText(notice), second + L" を読み込みました");
    PressDialogButton(notice, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return ListItems(List(main, 0)) == std::vector<std::wstring>{L"other.asm"}; }))
        << ide.Describe();
    EXPECT_TRUE(ListItems(List(main, 1)).empty());
    ASSERT_TRUE(StatusPanelText(ide.Process(), StatusBar(main), 1, panel));
    EXPECT_EQ(panel, second);

    ASSERT_NO_FATAL_FAILURE(Quit(ide));
    const std::wstring settingsText = FromCp932(ReadFileBytes(ini_));
    EXPECT_NE(settingsText.find(L"[Recent]\r\nFile1=" + second + L"\r\nFile2=" + first + L"\r\n"), std::wstring::npos)
        << ToUtf8(settingsText);
}

// A user's first hour: settings, a project, a build with errors, a jump to the first error,
// quitting, and everything back at the next start.
TEST_F(EndToEnd, FirstHourFromEmptySettingsToRestoredProject) {
    ASSERT_FALSE(FileExists(ini_));
    const int dpi = DisplayDpi();
    const auto scaled = [dpi](int size) { return MulDiv(size, dpi, 96); };
    Program ide;
    ASSERT_NO_FATAL_FAILURE(StartProgram(ide));
    HWND main = ide.Main();

    // Without settings: at the screen's top-left corner, 600 by 380 at 96 DPI, nothing registered.
    EXPECT_TRUE(SameRect(WindowRect(main), RECT{0, 0, scaled(600), scaled(380)})) << Show(WindowRect(main));
    ASSERT_TRUE(List(main, 0) && List(main, 1));
    EXPECT_TRUE(ListItems(List(main, 0)).empty());
    EXPECT_TRUE(ListItems(List(main, 1)).empty());

    // The user moves and enlarges the window. (Wine maps a move made from another process by
    // a scale of its own on a scaled display: there the window stays where it opened.)
    if (dpi == 96) {
        SetWindowPos(main, nullptr, 60, 40, 760, 540, SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageTimeoutW(main, WM_EXITSIZEMOVE, 0, 0, SMTO_NORMAL, 5000, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return SameRect(WindowRect(main), RECT{60, 40, 820, 580}); }))
            << Show(WindowRect(main));
    }

    // The editor and its start option, then the assembler on its own page.
    SettingsDialog settings;
    ASSERT_NO_FATAL_FAILURE(OpenSettings(ide, kEditorSettingsItem, settings));
    EXPECT_EQ(WindowText(settings.editorTemplate), L"%F") << "default start option";
    ASSERT_TRUE(SetWindowTextRemote(settings.editorPath, editor_));
    ASSERT_TRUE(SetWindowTextRemote(settings.editorTemplate, kTemplate));
    ASSERT_NO_FATAL_FAILURE(CloseSettings(ide, settings));
    ASSERT_NO_FATAL_FAILURE(OpenSettings(ide, kAssemblerSettingsItem, settings));
    EXPECT_EQ(WindowText(settings.editorPath), editor_) << "the dialog keeps what it applied";
    ASSERT_TRUE(SetWindowTextRemote(settings.assemblerPath, assembler_));
    ASSERT_NO_FATAL_FAILURE(CloseSettings(ide, settings));

    // The source and an include file, through the register buttons and the open dialog.
    ASSERT_NO_FATAL_FAILURE(
        RegisterFile(ide, Button(main, kRegister, 0), kRegisterSourceTitle, source_, List(main, 0)));
    ASSERT_NO_FATAL_FAILURE(
        RegisterFile(ide, Button(main, kRegister, 1), kRegisterOtherTitle, include_, List(main, 1)));

    // Save the project; the save dialog adds the extension.
    const std::wstring project = projectDir_ + L"\\first.prj";
    ASSERT_TRUE(ide.MenuCommand(kSaveProjectItem));
    HWND saveDialog = ide.WaitMessageBox(L"プロジェクトファイルの保存");
    ASSERT_TRUE(saveDialog) << "no save dialog\n" << ide.Describe();
    ASSERT_TRUE(ChooseFileInDialog(saveDialog, projectDir_ + L"\\first"));
    HWND saved = ide.WaitMessageBox(kAppTitle);
    ASSERT_TRUE(saved) << "no notice after the save\n" << ide.Describe();
    EXPECT_EQ(MessageBoxText(saved), project + L" を保存しました");
    PressDialogButton(saved, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(saved); })) << ide.Describe();
    const std::wstring projectText = FromCp932(ReadFileBytes(project));
    EXPECT_NE(projectText.find(L"No.01=" + source_ + L"\r\n"), std::wstring::npos) << ToUtf8(projectText);
    EXPECT_NE(projectText.find(L"No.01=" + include_ + L"\r\n"), std::wstring::npos) << ToUtf8(projectText);
    std::wstring panel;
    ASSERT_TRUE(StatusPanelText(ide.Process(), StatusBar(main), 1, panel));
    EXPECT_EQ(panel, project);

    // Make: the assembler reports two errors.
    std::wstring text;
    LONG selStart = 0, selEnd = 0;
    ASSERT_NO_FATAL_FAILURE(Make(ide, text, selStart, selEnd));
    ASSERT_NO_FATAL_FAILURE(CheckErrorOutput(ide, text, selStart, selEnd));
    ASSERT_TRUE(StatusPanelText(ide.Process(), StatusBar(main), 0, panel));
    EXPECT_EQ(panel, L"") << "activity text left after the build";

    // Double-click the selected error line: the editor gets the file and the line.
    HWND pane = Pane(main);
    POINT at{};
    ASSERT_TRUE(PaneCharPosition(ide.Process(), pane, selStart, at));
    DoubleClickAt(pane, POINT{at.x + 4, at.y + 4});
    ASSERT_TRUE(WaitUntil([&] { return !ReadRecords(editorRecord_).empty(); }))
        << "the editor was not started\n" << ide.Describe();
    std::vector<ToolRun> editorRuns = ReadRecords(editorRecord_);
    ASSERT_EQ(editorRuns.size(), 1u);
    EXPECT_EQ(ArgumentsOf(editorRuns[0].commandLine), L"/jl=4 \"" + source_ + L"\"") << ToUtf8(editorRuns[0].commandLine);
    EXPECT_PRED2(SameFolder, editorRuns[0].folder, projectDir_);

    // Quit: one question; the project was saved, so no second one.
    const RECT atQuit = WindowRect(main);
    ASSERT_NO_FATAL_FAILURE(Quit(ide));
    const std::wstring settingsText = FromCp932(ReadFileBytes(ini_));
    EXPECT_NE(settingsText.find(L"EditorArg=/jl=%L %F"), std::wstring::npos) << ToUtf8(settingsText);
    EXPECT_NE(settingsText.find(L"ProjectFile=" + project), std::wstring::npos) << ToUtf8(settingsText);

    // The next start: project, settings and window as they were.
    Program again;
    ASSERT_NO_FATAL_FAILURE(StartProgram(again));
    main = again.Main();
    EXPECT_TRUE(SameRect(WindowRect(main), atQuit)) << Show(WindowRect(main)) << " after " << Show(atQuit);
    EXPECT_EQ(ListItems(List(main, 0)), std::vector<std::wstring>{source_});
    EXPECT_EQ(ListItems(List(main, 1)), std::vector<std::wstring>{include_});
    ASSERT_TRUE(StatusPanelText(again.Process(), StatusBar(main), 1, panel));
    EXPECT_EQ(panel, project);
    ASSERT_NO_FATAL_FAILURE(OpenSettings(again, kEditorSettingsItem, settings));
    EXPECT_EQ(WindowText(settings.editorPath), editor_);
    EXPECT_EQ(WindowText(settings.editorTemplate), kTemplate);
    EXPECT_EQ(WindowText(settings.assemblerPath), assembler_);
    ASSERT_TRUE(settings.standardMode);
    EXPECT_EQ(SendMessageW(settings.standardMode, BM_GETCHECK, 0, 0), BST_CHECKED);
    ASSERT_NO_FATAL_FAILURE(CloseSettings(again, settings));

    // Make again: the same output, in a pane that was cleared first.
    ASSERT_NO_FATAL_FAILURE(Make(again, text, selStart, selEnd));
    ASSERT_NO_FATAL_FAILURE(CheckErrorOutput(again, text, selStart, selEnd));
    EXPECT_EQ(text.find(kBanner, 1), std::wstring::npos) << "output of the first run left in the pane";
    ASSERT_NO_FATAL_FAILURE(Quit(again));
}

// Two starts in quick succession: one runs, the other says so and ends without a window.
TEST_F(EndToEnd, SecondStartIsRefusedWithANoticeAndTouchesNothing) {
    const std::string settings = "[Setting]\r\nEditorArg=%F\r\n";
    ASSERT_TRUE(WriteFileBytes(ini_, settings));
    FILETIME before{};
    ASSERT_TRUE(LastWriteTime(ini_, before));

    Program first, second;
    ASSERT_TRUE(first.Start(exe_, bin_));
    ASSERT_TRUE(second.Start(exe_, bin_));
    const wchar_t notice[] = L"　IDE_QUELMAR は２重起動禁止です！　";
    // Before the title is set, the box's caption is the program's name as the framework forms it.
    const wchar_t defaultTitle[] = L"Ide_quelmar";
    Program* refused = nullptr;
    Program* running = nullptr;
    HWND box = nullptr;
    const bool settled = WaitUntil([&] {
        for (Program* p : {&first, &second}) {
            Program* other = p == &first ? &second : &first;
            box = p->FindTopWindow(L"#32770", defaultTitle);
            if (box && other->WaitMainWindow(0)) {
                refused = p;
                running = other;
                return true;
            }
        }
        return false;
    });
    ASSERT_TRUE(settled) << "expected one main window and one notice\n" << first.Describe() << "\n" << second.Describe();
    EXPECT_EQ(MessageBoxText(box), notice);
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr) << "the notice has no main window to belong to";
    EXPECT_EQ(refused->CountWindows(L"QuelmarForm"), 0) << "the refused start made a window";
    EXPECT_FALSE(refused->FindTopWindow(L"QuelmarForm", kMainCaption));

    PressDialogButton(box, IDOK);
    DWORD code = 99;
    ASSERT_TRUE(refused->WaitExit(kStepTimeout, code)) << "the refused start did not end after OK\n"
                                                         << refused->Describe();
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(running->FindTopWindow(L"QuelmarForm", kMainCaption)) << "the first start lost its window";

    EXPECT_EQ(ReadFileBytes(ini_), settings);
    FILETIME after{};
    ASSERT_TRUE(LastWriteTime(ini_, after));
    EXPECT_EQ(CompareFileTime(&before, &after), 0) << "the settings file was written";

    ASSERT_NO_FATAL_FAILURE(Quit(*running));
}

// A second start hands its project over and ends at once, also while the running program
// builds or shows a dialog; the project opens only when the build has ended or the dialog has
// closed.
TEST_F(EndToEnd, AHandedOverProjectWaitsForTheBuildAndForTheDialog) {
    const std::wstring first = projectDir_ + L"\\first.prj";
    const std::wstring second = projectDir_ + L"\\second.prj";
    const std::wstring release = work_ + L"\\release";
    ASSERT_TRUE(WriteFileBytes(first, "[QUELMAR_Prj]\r\nLastAccess=\r\n[SrcFiles]\r\nNo.01=main.asm\r\n"));
    ASSERT_TRUE(WriteFileBytes(second, "[QUELMAR_Prj]\r\nLastAccess=\r\n[SrcFiles]\r\nNo.01=other.asm\r\n"));
    // The build runs until the test lets it go (the release path is plain ASCII).
    ASSERT_TRUE(WriteFileBytes(projectDir_ + L"\\main.fake",
                               "out building\r\nmark running\r\nawait 60000 " + ToUtf8(release) + "\r\nout built\r\n"));
    ASSERT_TRUE(WriteFileBytes(ini_, Utf16LeFile(L"[Setting]\r\nCompilerPath=" + assembler_ + L"\r\nProjectFile=" + first +
                                                 L"\r\nDspCmdLine=0\r\n")));
    Program ide;
    ASSERT_NO_FATAL_FAILURE(StartProgram(ide));
    HWND main = ide.Main();
    ASSERT_EQ(ListItems(List(main, 0)), std::vector<std::wstring>{L"main.asm"});

    // During a build.
    Click(Button(main, L"メイク"));
    ASSERT_TRUE(WaitUntil([&] { return ReadFileBytes(assemblerRecord_).find("mark=running") != std::string::npos; }))
        << "the build did not start\n" << ide.Describe();
    {
        Program again;
        ASSERT_TRUE(again.Start(exe_, projectDir_, L"second.prj"));
        DWORD code = 99;
        ASSERT_TRUE(again.WaitExit(kStepTimeout, code)) << "the second start waited for the build\n" << again.Describe();
        EXPECT_EQ(code, 0u);
    }
    // A while for the project to open too early.
    EXPECT_FALSE(ide.WaitMessageBox(kAppTitle, 1500)) << "a notice during the build\n" << ide.Describe();
    EXPECT_EQ(ListItems(List(main, 0)), std::vector<std::wstring>{L"main.asm"});
    std::wstring panel;
    ASSERT_TRUE(StatusPanelText(ide.Process(), StatusBar(main), 0, panel));
    EXPECT_EQ(panel.rfind(L"コンパイル中", 0), 0u) << ToUtf8(panel);

    ASSERT_TRUE(WriteFileBytes(release, ""));
    HWND notice = ide.WaitMessageBox(kAppTitle);
    ASSERT_TRUE(notice) << "the project did not open after the build\n" << ide.Describe();
    EXPECT_EQ(MessageBoxText(notice), second + L" を読み込みました");
    std::wstring text;
    EXPECT_TRUE(PaneText(ide.Process(), Pane(main), text) && text.find(L"built") == std::wstring::npos)
        << "opening the project empties the pane after the build's output: " << ToUtf8(text);
    PressDialogButton(notice, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return ListItems(List(main, 0)) == std::vector<std::wstring>{L"other.asm"}; }))
        << ide.Describe();

    // While the settings dialog is open.
    SettingsDialog settings;
    ASSERT_NO_FATAL_FAILURE(OpenSettings(ide, kEditorSettingsItem, settings));
    {
        Program again;
        ASSERT_TRUE(again.Start(exe_, projectDir_, L"first.prj"));
        DWORD code = 99;
        ASSERT_TRUE(again.WaitExit(kStepTimeout, code)) << "the second start waited for the dialog\n" << again.Describe();
        EXPECT_EQ(code, 0u);
    }
    EXPECT_FALSE(ide.WaitMessageBox(kAppTitle, 1500)) << "a notice over the dialog\n" << ide.Describe();
    EXPECT_EQ(ListItems(List(main, 0)), std::vector<std::wstring>{L"other.asm"});
    ASSERT_NO_FATAL_FAILURE(CloseSettings(ide, settings));
    notice = ide.WaitMessageBox(kAppTitle);
    ASSERT_TRUE(notice) << "the project did not open after the dialog closed\n" << ide.Describe();
    EXPECT_EQ(MessageBoxText(notice), first + L" を読み込みました");
    PressDialogButton(notice, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return ListItems(List(main, 0)) == std::vector<std::wstring>{L"main.asm"}; }))
        << ide.Describe();

    ASSERT_NO_FATAL_FAILURE(Quit(ide));
}

// A settings file of random bytes, in code page 932 or after the UTF-16 mark: the program
// starts without a word, quits as ever and writes its settings back in the file's encoding.
TEST_F(EndToEnd, AStartFromASettingsFileOfRandomBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        bool utf16;
    };
    const Case cases[] = {
        {"code page 932", NoiseBytes(26, 5000), false},
        {"UTF-16, cut short", "\xFF\xFE" + NoiseBytes(27, 5001), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileBytes(ini_, c.bytes));
        [&] {
            Program ide;
            ASSERT_NO_FATAL_FAILURE(StartProgram(ide));
            EXPECT_FALSE(ide.FindTopWindow(L"#32770", kAppTitle)) << "a notice at start\n" << ide.Describe();
            ASSERT_NO_FATAL_FAILURE(Quit(ide));
        }();
        const std::string written = ReadFileBytes(ini_);
        EXPECT_NE(written, c.bytes) << "the settings were not written";
        EXPECT_EQ(written.rfind("\xFF\xFE", 0) == 0, c.utf16) << "the encoding changed";
    }
}

}  // namespace
