#pragma once
// The main window. Its state fields and controls are used by every subsystem; each subsystem
// folder defines its own methods of this class (filelists, build, settings, project, editor,
// output), and keeps its portable rules in files of their own.
#include <windows.h>
#include <commdlg.h>

#include <cstdint>
#include <string>

#include "platform/controls_win.h"
#include "platform/desktop.h"
#include "platform/richedit_win.h"

class TForm2;

class TForm1 {
public:
    explicit TForm1(Desktop& desktop);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Creates the window and its controls, then runs FormCreate.
    void Create();
    void Show();
    HWND Handle() const { return form.Handle(); }

    // ---- state ----
    std::string IniPath;
    std::string EditorPath;
    std::string CompilerPath;
    std::string ProjectFile;
    std::string EditorArg;
    bool HideFlag = false;
    bool MifesFlag = false;
    bool ObjConv = false;
    bool DspCmdLine = false;
    bool DspFnamOnly = false;
    std::string ProjectDir;
    bool ProjectChanged = false;
    bool FirstOutput = false;
    WindowProcFn SavedOutputWndProc;

    TForm2* Form2 = nullptr;
    Desktop& desktop;

    // ---- controls ----
    Form form;
    Panel Panel1;
    Memo Memo2;
    StatusBar StatusBar1;
    Panel Panel2;
    Splitter Splitter2;
    RichEdit RichEdit1;
    Panel Panel5;
    Button Button1;
    GroupBox GroupBox1;
    RadioButton RB_HEX;
    RadioButton RB_LST;
    Panel Panel3;
    StaticText StaticText2;
    Panel Panel6;
    Button Button2;
    Button Button3;
    ListBox ListBox1;
    Splitter Splitter1;
    Panel Panel4;
    StaticText StaticText1;
    Panel Panel7;
    Button Button4;
    Button Button5;
    ListBox ListBox2;
    HMENU MainMenu1 = nullptr;
    HMENU PopupMenu1 = nullptr;
    FileDialogSetup OpenDialog1;
    FileDialogSetup SaveDialog1;
    int ListFontSize = 9;  // points, shared by both lists

    // ---- application shell ----
    void FormCreate();
    void FormCloseQuery(bool& CanClose);
    void syuuryou1Click();
    void EnforceMinimumSize(TMessage& Message);

    // ---- file lists ----
    void AddFileToList(ListBox& list, const std::string& path, bool notify);
    void RemoveFileFromList(ListBox& list);
    void DrawListItem(ListBox& list, int index);
    void RedrawLists(ListBox& list);
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void ListMouseDown(ListBox& list, int button, POINT pt);
    void ListDragOver(ListBox& list, Control* source, POINT pt, bool& accept);
    void ListDragDrop(ListBox& list, Control* source, POINT pt);
    void FormResize();
    void Splitter1Moved();
    void Splitter2Moved();

    // ---- build ----
    void Button1Click();
    bool CheckCompiler();
    void RunCompilerStep(char* buffer, uint32_t limit, const std::string& commandLine, const std::string& workDir);
    void RunCaptured(char* buffer, uint32_t limit, const std::string& commandLine, const std::string& workDir);
    void MarkErrorLines();
    // Puts text into the output pane with its error lines marked, in one pass.
    void MarkErrorLines(const std::wstring& text);

    // ---- settings ----
    void LoadSettings(const std::string& path);
    void SaveSettings(const std::string& path);
    void E1Click();
    void C1Click();
    void N5Click();
    void N4Click();
    void B1Click();
    void N6Click();
    void SetListFontSize(int size);

    // ---- project ----
    void SaveProject(const std::string& path);
    bool LoadProject(const std::string& path);
    void SaveProjectAs();
    void N1Click();
    void O1Click();
    void N3Click();
    void P1Click();
    void D1Click();
    int DeleteFilesByMask(const std::string& folder, const std::string& mask);
    bool FindSpecialProject(const std::string& folder);

    // ---- editor ----
    bool CheckEditor();
    void JumpToErrorLine();
    void OpenFileInEditor(ListBox& list);
    void OutputWndProc(TMessage& Message);
    void FormShow();
    void ListBox1DblClick();
    void ListBox2DblClick();

    // ---- output pane ----
    void Find1Click();
    void CopyClick();
    void SelectAllClick();
    void FindDialog1Find();
    void H1Click();
    // Fills Memo2 with the built-in help and lets the find dialog's messages reach the form;
    // run once, at creation.
    void SetUpOutputPane();
    // The find dialog's state, kept for the life of the window.
    FINDREPLACEW FindDialog1{};
    wchar_t findText_[256] = {};
    HWND findDialogHwnd_ = nullptr;
    UINT findMessage_ = 0;
    DWORD findOptions_ = FR_DOWN;  // direction, whole word, match case as last left

    // The executable's full path (code page 932); tests point it at a folder of their own.
    std::string ExeFullPath;
    static std::string ModulePath();

private:
    void CreateControls();
    void CreateMenus();
    void ShowSettingsDialog(int page);
    HFONT formFont_ = nullptr;
    HFONT groupFont_ = nullptr;
    HFONT listFont_ = nullptr;
};

// Font of the form and of every control that does not say otherwise.
extern const char kFormFontFace[];
