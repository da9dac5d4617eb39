#pragma once
// The end-to-end tests' fixture: the real IDE_QUELMAR.exe copied with the stand-in assembler
// and editor into a folder of its own, a project folder whose name holds a blank, katakana and
// a kanji, and the steps a user takes (settings, registering, make, quit) driven from outside.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "driver.h"

namespace e2e {

inline constexpr wchar_t kMainCaption[] = L" IDE_QUELMAR  Ver.0.23";
inline constexpr wchar_t kAppTitle[] = L"IDE_QUELMAR";
inline constexpr wchar_t kTemplate[] = L"/jl=%L %F";
inline constexpr wchar_t kSaveProjectItem[] = L"プロジェクトの保存 (&S)";
inline constexpr wchar_t kRegisterSourceTitle[] = L"ソースファイルへの登録";
inline constexpr wchar_t kRegisterOtherTitle[] = L"その他の編集ファイルへの登録";
inline constexpr wchar_t kRegister[] = L"登録";

// The first line of the stand-in assembler's output; error lines follow, then a summary.
inline constexpr wchar_t kBanner[] = L"QUELMAR stand-in (fake_quelmar), a test and demo tool";

inline std::vector<std::wstring> SplitParagraphs(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(L'\r', start);
        lines.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) return lines;
        start = end + 1;
    }
}

inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::string Show(const RECT& r) {
    char text[80];
    std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

// One record of a stand-in tool: the raw command line and the working folder.
struct ToolRun {
    std::wstring commandLine;
    std::wstring folder;
};

inline std::vector<ToolRun> ReadRecords(const std::wstring& path) {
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
inline std::wstring ArgumentsOf(const std::wstring& commandLine) {
    size_t i = commandLine[0] == L'"' ? commandLine.find(L'"', 1) + 1 : commandLine.find(L' ');
    if (i == std::wstring::npos || i >= commandLine.size()) return {};
    if (commandLine[i] == L' ') ++i;
    return commandLine.substr(i);
}

inline bool SameFolder(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

// A text file as Notepad saves it as "Unicode" (the program reads and keeps that encoding).
inline std::string Utf16LeFile(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (const wchar_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    return bytes;
}

// Reproducible noise: the same bytes on every run.
inline std::string NoiseBytes(uint32_t seed, size_t size) {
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
inline std::vector<HWND> PageEdits(HWND page) {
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

}  // namespace e2e
