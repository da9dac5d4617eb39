// fake_editor: a STAND-IN for the user's text editor, for tests only. It opens nothing: each
// run appends one record, in UTF-8, to the file named by the environment variable
// FAKE_EDITOR_RECORD, or to fake_editor_record.txt beside this program when it is not set:
//
//     cmdline=<raw command line>\n
//     cwd=<working folder>\n
//     \n
//
// and exits at once. The raw command line is kept whole, so a test can take the argument
// string the front end passed (everything after the program's own path token) byte for byte.
#include <windows.h>

#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring RecordPath() {
    wchar_t value[32768];
    const DWORD n = GetEnvironmentVariableW(L"FAKE_EDITOR_RECORD", value, 32768);
    if (n > 0 && n < 32768) return std::wstring(value, n);

    std::wstring self(32768, L'\0');
    const DWORD len = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    self.resize(len);
    const std::size_t sep = self.find_last_of(L"\\/");
    return (sep == std::wstring::npos ? std::wstring() : self.substr(0, sep + 1)) + L"fake_editor_record.txt";
}

std::wstring CurrentFolder() {
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring dir(n, L'\0');
    dir.resize(GetCurrentDirectoryW(n, dir.data()));
    return dir;
}

}  // namespace

int wmain(int, wchar_t**) {
    const std::string record = "cmdline=" + Utf8(GetCommandLineW()) + "\ncwd=" + Utf8(CurrentFolder()) + "\n\n";
    HANDLE h = CreateFileW(RecordPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(h, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    CloseHandle(h);
    return 0;
}
