// A second start of the real IDE_QUELMAR.exe while the first still runs: refused with a
// notice, or handing its project over, also while the first builds or shows a dialog.
#include "end_to_end.h"

using namespace e2e;

namespace {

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

}  // namespace
