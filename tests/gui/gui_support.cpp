#include "gui_support.h"

#include <filesystem>
#include <fstream>

#include "app/startup_win.h"
#include "platform/application_win.h"
#include "platform/encoding.h"

namespace fs = std::filesystem;

std::string TempRoot() {
    static int counter = 0;
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    fs::path p = fs::path(tmp) / (L"quelmar_gui_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                                  std::to_wstring(++counter));
    fs::remove_all(p);
    fs::create_directories(p);
    std::wstring w = fs::canonical(p).wstring();
    return Narrow(w);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    fs::path p(Widen(path));
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileBytes(const std::string& path) {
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

void MainWindowTest::SetUp() {
    savedCwd = CurrentDir();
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
    window = StartMainWindow(desktop, (exeDir.empty() ? binDir : exeDir) + "\\IDE_QUELMAR.exe");
    SetEventErrorSink([this](const std::string& text) { desktop.ErrorBox(text); });
    PumpMessages();
}

void MainWindowTest::Fill(FileLists::View& view, std::initializer_list<std::string> entries) {
    for (const std::string& e : entries) window->fileLists.Add(view, e, false);
    window->project.changed = false;
    desktop.Clear();
}

void MainWindowTest::WaitForBuild() {
    const bool ended = PumpMessagesUntil(window->Handle(), [this] { return !window->makeCommand.Busy(); }, 60000);
    ASSERT_TRUE(ended) << "the build has not ended within a minute";
}

void MainWindowTest::TearDown() {
    window.reset();
    PumpMessages();
    SetCurrentDirectoryW(Widen(savedCwd).c_str());
    std::error_code ec;
    fs::remove_all(fs::path(Widen(root)), ec);
}

void MainWindowTest::ShowOutput(const std::string& text) {
    static const ErrorLineRecogniser errorLines;
    window->outputPane.Clear();
    BuildLog& log = window->buildRunner.Log();
    log.SetRecognisers({&errorLines});
    log.BeginOutput();
    log.AddOutput(text);
    log.EndOutput();
    window->buildRunner.ShowLog(true);
}
