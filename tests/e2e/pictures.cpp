// The pictures of the guide and the README: the real program with the real gpasm on a small
// LED project, as a user's machine shows it. Runs only when scripts/screenshot asks for it
// (QUELMAR_PICTURES names the folder for the BMPs, QUELMAR_GPASM_EXE gpasm.exe and
// QUELMAR_GPASM_HEADERS the folder of its device headers); the drive C: it fills is the wine
// prefix's own.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "driver.h"

using namespace e2e;

namespace {

const wchar_t kProgramFolder[] = L"C:\\PIC\\IDE_QUELMAR";
const wchar_t kProjectFolder[] = L"C:\\PIC\\led";
const wchar_t kGputils[] = L"C:\\Program Files\\gputils";
const wchar_t kEditor[] = L"C:\\Program Files (x86)\\sakura\\sakura.exe";

// A beginner's first blinking LED, with one mistake of each kind that gpasm reports: a typing
// error in a label (an error), an instruction in column 1 (a warning) and a missing
// destination (a message).
const wchar_t kSource[] =
    L";******************************************************\r\n"
    L";  led.asm  RB0 の LED を点滅させる（PIC16F84A、4MHz）\r\n"
    L";******************************************************\r\n"
    L"        list    p=16f84a\r\n"
    L"        #include <p16f84a.inc>\r\n"
    L"        #include \"led.inc\"\r\n"
    L"\r\n"
    L"        __config _XT_OSC & _WDT_OFF & _PWRTE_ON & _CP_OFF\r\n"
    L"\r\n"
    L"        cblock  0x0c\r\n"
    L"        count1\r\n"
    L"        count2\r\n"
    L"        endc\r\n"
    L"\r\n"
    L"        org     0x000\r\n"
    L"start\r\n"
    L"        bsf     STATUS,RP0              ; バンク 1\r\n"
    L"        bcf     TRISB ^ 0x80,LED_BIT    ; RB0 を出力に\r\n"
    L"        bcf     STATUS,RP0              ; バンク 0\r\n"
    L"\r\n"
    L"loop\r\n"
    L"        bsf     LED_PORT,LED_BIT        ; 点灯\r\n"
    L"        call    wait\r\n"
    L"        bcf     LED_PORT,LED_BIT        ; 消灯\r\n"
    L"        call    wiat\r\n"
    L"        goto    loop\r\n"
    L"\r\n"
    L"; 約 0.2 秒待つ\r\n"
    L"wait\r\n"
    L"movlw   WAIT_COUNT\r\n"
    L"        movwf   count1\r\n"
    L"wait1\r\n"
    L"        clrf    count2\r\n"
    L"wait2\r\n"
    L"        decfsz  count2,f\r\n"
    L"        goto    wait2\r\n"
    L"        decfsz  count1\r\n"
    L"        goto    wait1\r\n"
    L"        return\r\n"
    L"\r\n"
    L"        end\r\n";

const wchar_t kInclude[] =
    L"; led.inc  LED の接続と待ち時間\r\n"
    L"LED_PORT        equ     PORTB\r\n"
    L"LED_BIT         equ     0               ; RB0 に LED\r\n"
    L"WAIT_COUNT      equ     .200            ; 約 0.2 秒（4MHz）\r\n";

bool CopyFolderFiles(const std::wstring& from, const std::wstring& to) {
    if (!CreateDirectoryW(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((from + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool copied = true;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        copied = CopyFileW((from + L"\\" + found.cFileName).c_str(), (to + L"\\" + found.cFileName).c_str(), FALSE) &&
                 copied;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return copied;
}

bool MakeFolders(const std::wstring& path) {
    for (size_t at = path.find(L'\\', 3); ; at = path.find(L'\\', at + 1)) {
        const std::wstring part = path.substr(0, at);
        if (!CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
        if (at == std::wstring::npos) return true;
    }
}

void Shoot(HWND window, const std::wstring& folder, const wchar_t* name) {
    SetForegroundWindow(window);
    EXPECT_TRUE(WaitPainted(window));
    const std::wstring path = folder + L"\\" + name + L".bmp";
    EXPECT_TRUE(SaveWindowBitmap(window, path)) << "blank picture " << ToUtf8(path);
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        pictures_ = PathFromEnv(L"QUELMAR_PICTURES", L"");
        gpasm_ = PathFromEnv(L"QUELMAR_GPASM_EXE", L"");
        headers_ = PathFromEnv(L"QUELMAR_GPASM_HEADERS", L"");
        if (pictures_.empty() || gpasm_.empty() || headers_.empty()) GTEST_SKIP() << "taken by scripts/screenshot only";
        dpi_ = DisplayDpi();
    }

    int Scaled(int size) const { return MulDiv(size, dpi_, 96); }

    // The machine: the program in a folder of its own, gputils where its installer puts it, an
    // editor, and the project with settings that name them all.
    void SetTheScene() {
        RemoveTree(L"C:\\PIC");
        ASSERT_TRUE(MakeFolders(kProgramFolder));
        ASSERT_TRUE(MakeFolders(kProjectFolder));
        ASSERT_TRUE(CopyFileW((ModuleFolder() + L"\\IDE_QUELMAR.exe").c_str(), Exe().c_str(), FALSE));
        ASSERT_TRUE(MakeFolders(std::wstring(kGputils) + L"\\bin"));
        ASSERT_TRUE(CopyFileW(gpasm_.c_str(), (std::wstring(kGputils) + L"\\bin\\gpasm.exe").c_str(), FALSE))
            << "cannot copy " << ToUtf8(gpasm_);
        ASSERT_TRUE(CopyFolderFiles(headers_, std::wstring(kGputils) + L"\\header")) << "no headers in " << ToUtf8(headers_);
        // An empty file will do for the editor: the pictures never start it, but the editor
        // list marks an editor that it finds installed.
        const std::wstring editor = kEditor;
        ASSERT_TRUE(MakeFolders(editor.substr(0, editor.rfind(L'\\'))));
        ASSERT_TRUE(WriteFileBytes(editor, ""));

        const std::wstring project = std::wstring(kProjectFolder) + L"\\led.prj";
        const std::wstring source = std::wstring(kProjectFolder) + L"\\led.asm";
        const std::wstring include = std::wstring(kProjectFolder) + L"\\led.inc";
        ASSERT_TRUE(WriteFileBytes(source, ToCp932(kSource)));
        ASSERT_TRUE(WriteFileBytes(include, ToCp932(kInclude)));
        ASSERT_TRUE(WriteFileBytes(project, ToCp932(L"[QUELMAR_Prj]\r\nLastAccess=2026/12/17\r\n[SrcFiles]\r\nNo.01=" +
                                                    source + L"\r\n[EditFiles]\r\nNo.01=" + include + L"\r\n")));
        const std::wstring settings =
            L"[Position]\r\nTop=" + std::to_wstring(Scaled(20)) + L"\r\nLeft=" + std::to_wstring(Scaled(20)) +
            L"\r\nWidth=" + std::to_wstring(Scaled(800)) + L"\r\nHeight=" + std::to_wstring(Scaled(500)) +
            L"\r\n[Setting]\r\nCompilerPath=" + kGputils + L"\\bin\\gpasm.exe\r\nEditorPath=" + kEditor +
            L"\r\nEditorArg=-Y=%L %F\r\nHideFlag=0\r\nMifesFlag=0\r\nObjConv=0\r\nDspCmdLine=0\r\nDspFnamOnly=0\r\n"
            L"ProjectFile=" + project +
            L"\r\n[Tools]\r\nName1=PICkit 3 で書き込み\r\n"
            L"Command1=C:\\Program Files\\Microchip\\MPLABX\\v6.20\\mplab_platform\\mplab_ipe\\ipecmd.exe\r\n"
            L"Args1=-TPPK3 -P16F84A -M -F%H\r\n"
            L"Name2=PICkit 2 で書き込み\r\nCommand2=C:\\pk2cmd\\pk2cmd.exe\r\nArgs2=-PPIC16F84A -F%H -M\r\n"
            L"AfterMake=0\r\n";
        ASSERT_TRUE(WriteFileBytes(std::wstring(kProgramFolder) + L"\\IDE_QUELMAR.ini", ToCp932(settings)));
    }

    std::wstring Exe() const { return std::wstring(kProgramFolder) + L"\\IDE_QUELMAR.exe"; }

    void ShootSettings(Program& ide, const wchar_t* item, const wchar_t* name) {
        ASSERT_TRUE(ide.MenuCommand(item)) << "no menu item " << ToUtf8(item);
        HWND dialog = ide.WaitTopWindow(L"QuelmarForm", kSettingsCaption);
        ASSERT_TRUE(dialog) << "the settings dialog did not open\n" << ide.Describe();
        Shoot(dialog, pictures_, name);
        HWND ok = FindDescendant(dialog, L"Button", L"OK");
        ASSERT_TRUE(ok);
        Click(ok);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(dialog); })) << ide.Describe();
    }

    std::wstring pictures_, gpasm_, headers_;
    int dpi_ = 96;
};

TEST_F(Pictures, ABuildWithGpasmAndTheSettingsPages) {
    ASSERT_NO_FATAL_FAILURE(SetTheScene());
    Program ide;
    ASSERT_TRUE(ide.Start(Exe(), kProgramFolder)) << "cannot start " << ToUtf8(Exe());
    HWND main = ide.WaitMainWindow();
    ASSERT_TRUE(main) << "no main window\n" << ide.Describe();
    ASSERT_FALSE(ide.Menu().empty()) << "cannot read the main menu";

    // Make: gpasm's error, warning and message, the exit-code line, the first error selected.
    HWND make = FindDescendant(main, L"Button", L"メイク");
    ASSERT_TRUE(make);
    Click(make);
    // The program may give the pane a new window for each build: looked up at every look.
    HWND pane = nullptr;
    std::wstring text;
    LONG selStart = 0, selEnd = 0;
    const bool built = WaitUntil([&] {
        pane = FindDescendant(main, L"RICHEDIT50W");
        return pane && PaneText(ide.Process(), pane, text) && text.find(L"終了コード") != std::wstring::npos &&
               PaneSelection(ide.Process(), pane, selStart, selEnd) && selEnd > selStart;
    });
    ASSERT_TRUE(built) << "the build did not end with a selected line; pane text:\n" << ToUtf8(text) << ide.Describe();
    for (const wchar_t* mark : {L"Error[113]", L"Warning[203]", L"Message[305]"})
        EXPECT_NE(text.find(mark), std::wstring::npos) << ToUtf8(mark) << " missing from gpasm's output:\n" << ToUtf8(text);
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_POS;
    if (GetScrollInfo(pane, SB_HORZ, &scroll)) {
        EXPECT_EQ(scroll.nPos, 0) << "the pane is scrolled sideways: make the window wider";
    }
    Shoot(main, pictures_, L"main-window");

    // The mistakes mended: a good build reads its .hex back, the memory used and the
    // configuration word by name.
    std::wstring mended = kSource;
    mended.replace(mended.find(L"wiat"), 4, L"wait");
    mended.replace(mended.find(L"\r\nmovlw"), 7, L"\r\n        movlw");
    mended.replace(mended.find(L"decfsz  count1\r\n"), 16, L"decfsz  count1,f\r\n");
    ASSERT_TRUE(WriteFileBytes(std::wstring(kProjectFolder) + L"\\led.asm", ToCp932(mended)));
    Click(make);
    const bool good = WaitUntil([&] {
        pane = FindDescendant(main, L"RICHEDIT50W");
        return pane && PaneText(ide.Process(), pane, text) && text.find(L"FOSC=") != std::wstring::npos;
    });
    ASSERT_TRUE(good) << "the mended build shows no configuration; pane text:\n" << ToUtf8(text) << ide.Describe();
    Shoot(main, pictures_, L"main-window-firmware");

    ASSERT_NO_FATAL_FAILURE(ShootSettings(ide, kEditorSettingsItem, L"settings-dialog"));
    ASSERT_NO_FATAL_FAILURE(ShootSettings(ide, kAssemblerSettingsItem, L"settings-assembler"));
    ASSERT_NO_FATAL_FAILURE(ShootSettings(ide, L"ツールの設定…", L"settings-tools"));

    ASSERT_TRUE(ide.MenuCommand(kQuitItem));
    HWND question = ide.WaitMessageBox(L" IDE_QUELMAR ");
    ASSERT_TRUE(question) << "no quit question\n" << ide.Describe();
    PressDialogButton(question, IDYES);
    DWORD code = 99;
    EXPECT_TRUE(ide.WaitExit(kStepTimeout, code)) << ide.Describe();
}

}  // namespace
