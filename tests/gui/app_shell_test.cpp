// The main window's shell: creation, layout, the close sequence and the minimum size.
#include "gui_support.h"

#include "platform/app_error.h"
#include "platform/encoding.h"

TEST_F(FormTest, CreatesTheMainWindowWithItsCaptionAndLayout) {
    CreateForms();
    EXPECT_EQ(form1->form.Text(), " IDE_QUELMAR  Ver.0.23");
    EXPECT_EQ(form1->IniPath, binDir + "\\IDE_QUELMAR.ini");
    EXPECT_EQ(form1->Panel1.Height(), 3);
    EXPECT_EQ(form1->StatusBar1.Height(), 19);
    EXPECT_EQ(form1->Splitter2.Width(), 5);
    EXPECT_EQ(form1->Panel5.Height(), 88);
    EXPECT_EQ(form1->StaticText2.Height(), 18);
    EXPECT_EQ(form1->Panel6.Height(), 22);
    EXPECT_EQ(form1->Panel7.Height(), 23);
    EXPECT_EQ(form1->Button1.Text(), "メイク");
    EXPECT_TRUE(form1->RB_HEX.Checked());
    EXPECT_FALSE(form1->RB_LST.Checked());
    EXPECT_FALSE(form1->Memo2.Visible());
    // The output pane takes what the column and the splitter leave.
    EXPECT_EQ(form1->RichEdit1.Left(), form1->Panel2.Width() + 5);
}

TEST_F(FormTest, AssemblerBesideTheProgramWinsOverTheSettings) {
    WriteFileBytes(binDir + "\\QUELMAR.exe", "MZ");
    CreateForms();
    EXPECT_EQ(form1->CompilerPath, binDir + "\\QUELMAR.exe");
}

TEST_F(FormTest, FolderNamedLikeTheAssemblerDoesNotCount) {
    CreateDirectoryW(Widen(binDir + "\\QUELMAR.exe").c_str(), nullptr);
    CreateForms();
    EXPECT_EQ(form1->CompilerPath, "");
}

TEST_F(FormTest, AnsweringNoToTheQuitQuestionChangesNothing) {
    CreateForms();
    form1->ProjectChanged = true;
    desktop.answers = {false};
    bool canClose = true;
    form1->FormCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    ASSERT_EQ(desktop.Of("question").size(), 1u);
    EXPECT_EQ(desktop.calls[0].text, "　終了しますか？");
    EXPECT_EQ(desktop.calls[0].caption, " IDE_QUELMAR ");
    EXPECT_FALSE(PathExists(form1->IniPath));
}

TEST_F(FormTest, UnchangedProjectAsksOneQuestionAndWritesTheSettings) {
    CreateForms();
    desktop.answers = {true};
    bool canClose = true;
    form1->FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_EQ(desktop.Of("question").size(), 1u);
    EXPECT_TRUE(PathExists(form1->IniPath));
}

TEST_F(FormTest, ChangedProjectIsOfferedForSavingAndACancelledSaveStillCloses) {
    CreateForms();
    form1->ProjectChanged = true;
    desktop.answers = {true, true};  // quit, save
    bool canClose = true;
    form1->FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    auto q = desktop.Of("question");
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[1].text, "保存しますか？");
    EXPECT_EQ(q[1].caption, "　プロジェクトが変更されています");
    EXPECT_EQ(desktop.Of("save").size(), 1u);  // the save dialog came, and was cancelled
    EXPECT_TRUE(PathExists(form1->IniPath));
}

TEST_F(FormTest, SettingsThatCannotBeWrittenKeepTheWindowOpen) {
    CreateForms();
    form1->IniPath = root + "\\missing\\IDE_QUELMAR.ini";
    desktop.answers = {true};
    bool canClose = true;
    form1->FormCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    auto e = desktop.Of("error");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].text, form1->IniPath + " に書き込めません");
}

TEST_F(FormTest, MinimumSizeAppliesWhenAMoveOrResizeEnds) {
    CreateForms();
    form1->form.SetBounds(10, 10, 300, 200);
    TMessage m{WM_EXITSIZEMOVE, 0, 0, 99};
    form1->EnforceMinimumSize(m);
    EXPECT_EQ(m.Result, 0);
    RECT rc;
    GetWindowRect(form1->Handle(), &rc);
    EXPECT_EQ(rc.right - rc.left, 400);
    EXPECT_EQ(rc.bottom - rc.top, form1->Panel5.Height() + form1->Panel3.Height() + 140);
    EXPECT_GE(form1->RichEdit1.Width(), 150);
}

TEST_F(FormTest, ErrorsRaisedInHandlersGoToTheErrorBox) {
    CreateForms();
    form1->Button1.onClick = [] { throw AppError("失敗"); };
    SendMessageW(form1->Button1.Handle(), BM_CLICK, 0, 0);
    auto e = desktop.Of("error");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].text, "失敗");
}
