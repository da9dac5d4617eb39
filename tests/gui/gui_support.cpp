/*
 * Gives each GUI test its own folder, settings location and error sink, and offers helpers to
 * drive the window and read what it shows. SetUp must run first, because StartWindow places the
 * program in the folder it made; the fixture's other helpers need the window that StartWindow
 * creates. TearDown destroys the window before it restores what is shared by the whole process:
 * the error sink, APPDATA and the current folder. Text is narrow in the tests and wide in the
 * Windows calls, with Narrow and Widen between them.
 */
#include "gui_support.h"

#include <richedit.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>

#include "app/startup_win.h"
#include "assembler/quelmar_lines.h"
#include "pane_lines.h"
#include "platform/application_win.h"
#include "platform/encoding.h"

namespace fs = std::filesystem;

namespace {

// Keeps an unset variable (nullopt) apart from one set to nothing (an empty string), so that
// TearDown can restore either state exactly.
std::optional<std::wstring> Environment(const wchar_t* name) {
    std::wstring value(32768, L'\0');
    // A result of 0 means either unset or empty, and only the last error tells them apart. It is
    // cleared first so that an older error is not taken for this call's.
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    value.resize(n);
    return value;
}

// Clears the attributes that keep a file from being deleted (read-only, hidden, system) on
// everything under folder, so that a test that stopped half-way leaves nothing behind.
void ClearAttributesBelow(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        // Every folder lists itself and its parent; following these entries would recurse without
        // end or climb out of the folder.
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder + L"\\" + name;
        constexpr DWORD kKeeping = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        if (found.dwFileAttributes & kKeeping) SetFileAttributesW(path.c_str(), found.dwFileAttributes & ~kKeeping);
        // Links and junctions are not entered, since they can lead to folders outside the one
        // being cleaned.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            ClearAttributesBelow(path);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace

// The process number keeps parallel runs apart and the counter keeps calls within one run apart,
// so the first call in process 123 gives quelmar_gui_123_1.
std::string TempRoot() {
    static int counter = 0;
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    fs::path p = fs::path(tmp) / (L"quelmar_gui_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                                  std::to_wstring(++counter));
    // A process of the same number may have left it behind (wine reuses process numbers).
    ClearAttributesBelow(p.wstring());
    std::error_code ec;
    // A failed removal is ignored, whereas the creation below throws on failure. The canonical
    // path can be taken only after that, because it requires the folder to exist.
    fs::remove_all(p, ec);
    fs::create_directories(p);
    std::wstring w = fs::canonical(p).wstring();
    return Narrow(w);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    fs::path p(Widen(path));
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    // Binary mode keeps CR LF as given; text mode would turn each LF into CR LF.
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> MenuTexts(HMENU menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[512] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 512, MF_BYPOSITION);
        // An item without text, such as a separator, is reported as "-".
        texts.push_back(text[0] ? Narrow(text) : "-");
    }
    return texts;
}

std::vector<std::wstring> PaneLines(const RichEdit& pane) {
    const std::wstring text = PaneTextW(pane);
    std::vector<std::wstring> lines;
    // The offsets count UTF-16 units, so the lines are cut from the wide text and narrowed only
    // afterwards by PaneTextLines.
    for (const PaneLine& l : SplitPaneLines(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size())))
        lines.push_back(text.substr(l.start, l.length));
    return lines;
}

std::vector<std::string> PaneTextLines(const RichEdit& pane) {
    std::vector<std::string> lines;
    for (const std::wstring& line : PaneLines(pane)) lines.push_back(Narrow(line));
    return lines;
}

std::string PaneText(const RichEdit& pane) { return Narrow(PaneTextW(pane)); }

int PaneLineCount(const RichEdit& pane) {
    // The control counts lines as displayed, so a wrapped line counts more than once, and an empty
    // pane counts as one line.
    return static_cast<int>(SendMessageW(pane.Handle(), EM_GETLINECOUNT, 0, 0));
}

DWORD PaneSelectionEffects(const RichEdit& pane) {
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    SendMessageW(pane.Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format.dwEffects & (CFE_UNDERLINE | CFE_BOLD | CFE_ITALIC | CFE_STRIKEOUT);
}

std::string ReadFileBytes(const std::string& path) {
    // A file that cannot be opened gives an empty string, the same as an empty file; PathExists
    // tells the two apart.
    std::ifstream f(fs::path(Widen(path)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

bool PathExists(const std::string& path) { return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string CurrentDir() {
    wchar_t buf[32768];
    DWORD n = GetCurrentDirectoryW(32768, buf);
    return Narrow(std::wstring(buf, n));
}

std::string HostPathToWindows(const std::string& path) {
    // Wine shows the host's root as drive Z:, so /opt/tools becomes Z:\opt\tools. Other paths, and
    // a lone "/", are returned unchanged.
    if (path.size() > 1 && path[0] == '/') {
        std::string w = "Z:" + path;
        for (auto& c : w)
            if (c == '/') c = '\\';
        return w;
    }
    return path;
}

std::string ToolsDir() {
    const char* env = getenv("QUELMAR_TOOLS");
    if (env && *env) return HostPathToWindows(env);
    return "";
}

void PumpMessages() { ProcessMessages(nullptr); }

// Sends what Explorer delivers when files are dropped at a point of a control.
void DropFiles(HWND form, HWND on, const std::vector<std::wstring>& names) {
    // The message below is sent directly and would arrive without this style, so the style is
    // checked separately.
    EXPECT_TRUE(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)
        << "Explorer drops only on a window that takes drops";
    RECT rc{};
    GetClientRect(on, &rc);
    POINT at{rc.right / 2, rc.bottom / 2};
    MapWindowPoints(on, form, &at, 1);
    // The list ends with an extra terminator after the last name's own, hence the 1 at the start:
    // a.h and b.h need 1 + 4 + 4 = 9. GHND zeroes the memory, which supplies that last terminator.
    size_t chars = 1;
    for (const auto& n : names) chars += n.size() + 1;
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = at;
    drop->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(drop + 1);
    for (const auto& n : names) {
        wcscpy(text, n.c_str());
        text += n.size() + 1;
    }
    GlobalUnlock(memory);
    // The memory is not freed here: by the rules of WM_DROPFILES the receiving window releases it
    // with DragFinish.
    SendMessageW(form, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

bool CloseMainWindow(FakeDesktop& desktop, MainWindowSeam& window, std::deque<bool> answers) {
    desktop.answers = std::move(answers);
    // Starts as true, so a refusal has to come from the handler. Only the question is put; the
    // window is not destroyed by this call.
    bool canClose = true;
    window.OnCloseQuery(canClose);
    return canClose;
}

void ReportStrayEventErrorsAsFailures() {
    SetEventErrorSink([](const std::string& text) {
        ADD_FAILURE() << "an error raised in an event handler with no test window to take it: " << text;
    });
}

void MainWindowTest::SetUp() {
    // Both values are saved before anything is changed, since TearDown puts them back.
    savedCwd = CurrentDir();
    savedAppData_ = Environment(L"APPDATA");
    root = TempRoot();
    binDir = root + "\\bin";
    CreateDirectoryW(Widen(binDir).c_str(), nullptr);
    // The settings kept for the user go to the test's own folder, not the wine prefix's.
    appDataDir = root + "\\appdata";
    CreateDirectoryW(Widen(appDataDir).c_str(), nullptr);
    SetEnvironmentVariableW(L"APPDATA", Widen(appDataDir).c_str());
    SetEventErrorSink([this](const std::string& text) { desktop.ErrorBox(text); });
}

void MainWindowTest::StartWindow(const std::string& exeDir) {
    // Showing a top-level window under wine without a window manager waits about two
    // seconds for the X server; the handlers work the same on a hidden window.
    window = StartMainWindow<MainWindowSeam>(desktop, Widen((exeDir.empty() ? binDir : exeDir) + "\\IDE_QUELMAR.exe"));
    // Set again after the start, so that errors reach this test's desktop whatever the start did
    // with the sink.
    SetEventErrorSink([this](const std::string& text) { desktop.ErrorBox(text); });
    PumpMessages();
}

void MainWindowTest::Fill(FileLists::View& view, std::initializer_list<std::string> entries) {
    for (const std::string& e : entries) window->fileLists.Add(view, e, false);
    // Adding entries sets the change mark, so it is cleared here along with the recorded dialogs.
    window->projectDocument.MarkSaved();
    desktop.Clear();
}

void MainWindowTest::MoveWorkFolder(const std::string& folder) {
    // A bare name has no folder: the project has none then.
    window->projectDocument.FollowSource(folder.empty() ? "source.asm" : folder + "\\source.asm");
}

void MainWindowTest::ChangeProject() {
    window->projectDocument.AddEntry(ProjectList::Others, "changed.h");
    ASSERT_TRUE(window->project.changed);
}

void MainWindowTest::WaitForBuild() {
    // Messages are handled while waiting, so the window keeps working as the build runs. The
    // assertion leaves only this function: after a timeout the calling test goes on.
    const bool ended = PumpMessagesUntil(window->Handle(), [this] { return !window->buildsAndTools.Running(); }, 60000);
    ASSERT_TRUE(ended) << "the build has not ended within a minute";
}

void MainWindowTest::TearDown() {
    // The window goes first, while the sink still points at a living desktop, so errors raised as
    // it closes are still recorded.
    window.reset();
    PumpMessages();
    // What the test changed for the whole process goes back, also after a failure: the error
    // sink (it points at this fixture's desktop), %APPDATA% (it names the folder removed
    // below) and the current folder.
    ReportStrayEventErrorsAsFailures();
    // A null value removes the variable, which is right when it was not set before the test.
    SetEnvironmentVariableW(L"APPDATA", savedAppData_ ? savedAppData_->c_str() : nullptr);
    // Must come before the removal below, because Windows does not delete a folder that is a
    // process's current one.
    SetCurrentDirectoryW(Widen(savedCwd).c_str());
    // Root is empty if SetUp stopped early. Going on would make ClearAttributesBelow search "\*",
    // the root of the current drive.
    if (root.empty()) return;
    ClearAttributesBelow(Widen(root));
    std::error_code ec;
    fs::remove_all(fs::path(Widen(root)), ec);
}

void MainWindowTest::ShowOutput(const std::string& text) {
    // Static because the runner is handed its address, which has to stay valid after this function
    // returns.
    static const QuelmarLineRecogniser errorLines;
    BuildRunner& runner = window->buildRunner;
    runner.BeginRun();
    runner.SetRecognisers({&errorLines});
    // Read as a run's output is.
    runner.AddFileText(text);
    runner.ShowLog(true);
}
