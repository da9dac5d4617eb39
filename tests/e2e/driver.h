#pragma once
// Drives a running IDE_QUELMAR.exe from outside its process, with the window messages that a
// user's clicks and key presses produce. Texts are UTF-16 here; wide literals need no code page.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {

// Texts of the program that several tests look for.
inline constexpr wchar_t kSettingsCaption[] = L"　共通設定";
inline constexpr wchar_t kEditorSettingsItem[] = L"使用するエディタの設定 (&E)";
inline constexpr wchar_t kAssemblerSettingsItem[] = L"コンパイラ・パスの設定 (&C)";
inline constexpr wchar_t kQuitItem[] = L"終了 (&E)";

// Longest wait for any one step of the program (a window to appear, a build to end).
constexpr DWORD kStepTimeout = 15000;

// Polls done() until it holds or the time is up; true when it held.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = kStepTimeout);

// ---- windows ----
std::wstring ClassName(HWND window);
std::wstring WindowText(HWND window);
bool SetWindowTextRemote(HWND window, const std::wstring& text);
std::vector<HWND> TopWindows(DWORD pid, bool visibleOnly);
std::vector<HWND> Descendants(HWND parent);
// Descendants of a class (compared without regard to case), with this text unless text is null,
// ordered top to bottom on the screen.
std::vector<HWND> FindDescendants(HWND parent, const std::wstring& cls, const wchar_t* text = nullptr);
HWND FindDescendant(HWND parent, const std::wstring& cls, const wchar_t* text = nullptr);
RECT WindowRect(HWND window);
// The visible windows of a process with their texts, for failure messages.
std::string Describe(DWORD pid);

// Posts what a mouse click on a button delivers.
void Click(HWND button);
// Answers a dialog or message box as its button with this id would.
void PressDialogButton(HWND dialog, int id);
// The texts of a message box's static controls, joined by line breaks.
std::wstring MessageBoxText(HWND box);
// Types a path into a system file dialog's file-name field and presses its OK button.
bool ChooseFileInDialog(HWND dialog, const std::wstring& path);

// ---- controls that need memory inside the program ----
class RemoteMemory {
public:
    RemoteMemory(HANDLE process, size_t size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;
    void* Address(size_t offset = 0) const { return static_cast<char*>(base_) + offset; }
    bool Write(const void* data, size_t size, size_t offset = 0);
    bool Read(void* data, size_t size, size_t offset = 0) const;
    bool Valid() const { return base_ != nullptr; }

private:
    HANDLE process_;
    void* base_;
};

// The pane's text with one '\r' per paragraph, so that indexes are the control's positions.
bool PaneText(HANDLE process, HWND pane, std::wstring& text);
bool PaneSelection(HANDLE process, HWND pane, LONG& start, LONG& end);
bool SetPaneSelection(HANDLE process, HWND pane, LONG start, LONG end);
bool SelectionUnderlined(HANDLE process, HWND pane, bool& underlined);
bool PaneCharPosition(HANDLE process, HWND pane, LONG index, POINT& client);
bool StatusPanelText(HANDLE process, HWND bar, int panel, std::wstring& text);
std::vector<std::wstring> ListItems(HWND list);
// Posts a double click, as the mouse gives it, at a client position of the window.
void DoubleClickAt(HWND window, POINT client);

// ---- files and paths ----
bool FileExists(const std::wstring& path);
std::string ReadFileBytes(const std::wstring& path);
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
bool LastWriteTime(const std::wstring& path, FILETIME& time);
void RemoveTree(const std::wstring& folder);
std::wstring FromUtf8(const std::string& text);
std::string ToUtf8(const std::wstring& text);
std::wstring FromCp932(const std::string& text);
std::string ToCp932(const std::wstring& text);
std::wstring ModuleFolder();
// A path named by an environment variable (a Linux path becomes its Z: path), or fallback.
std::wstring PathFromEnv(const wchar_t* name, const std::wstring& fallback);
// The display scale wine was given (LogPixels), which the program takes as its DPI. From
// here on this process sees the program's windows in the screen's pixels, as the program does
// (a process that declares no DPI awareness is shown them scaled to 96 DPI).
int DisplayDpi();
// Repaints the window and waits until it and its children have nothing left to paint.
bool WaitPainted(HWND window);
// Saves the window as it shows on the screen as a 24-bit BMP file; false when the picture is
// blank (a single colour).
bool SaveWindowBitmap(HWND window, const std::wstring& path);

// ---- the program under test ----
struct MenuItem {
    UINT id;
    std::wstring bar;
    std::wstring text;
};

class Program {
public:
    Program() = default;
    ~Program();  // ends the process if it still runs: a failed test leaves nothing behind
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // arguments follow the quoted program path on the command line, as given.
    bool Start(const std::wstring& exe, const std::wstring& workDir, const std::wstring& arguments = L"");
    DWORD Pid() const { return info_.dwProcessId; }
    HANDLE Process() const { return info_.hProcess; }
    bool WaitExit(DWORD timeoutMs, DWORD& exitCode);
    std::string Describe() const { return e2e::Describe(Pid()); }

    // A visible top-level window of this process, by class and caption.
    HWND FindTopWindow(const std::wstring& cls, const std::wstring& caption) const;
    HWND WaitTopWindow(const std::wstring& cls, const std::wstring& caption, DWORD timeoutMs = kStepTimeout) const;
    HWND WaitMessageBox(const std::wstring& caption, DWORD timeoutMs = kStepTimeout) const {
        return WaitTopWindow(L"#32770", caption, timeoutMs);
    }
    HWND WaitMainWindow(DWORD timeoutMs = kStepTimeout);
    HWND Main() const { return main_; }
    // Any window of this process of the class, hidden ones included.
    int CountWindows(const std::wstring& cls) const;

    // The main menu as the program built it (read inside the program, see menu_probe).
    const std::vector<MenuItem>& Menu();
    // Posts the menu command of the item with this caption; false when there is none.
    bool MenuCommand(const std::wstring& caption);

private:
    PROCESS_INFORMATION info_{};
    HWND main_ = nullptr;
    std::vector<MenuItem> menu_;
};

}  // namespace e2e
