// The real IDE_QUELMAR.exe, started as a user starts it and driven from outside with window
// messages: a user's first hour, and a start from a damaged settings file.
#include "end_to_end.h"

using namespace e2e;

namespace {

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
