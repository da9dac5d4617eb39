#include "settings/installed_editors_win.h"

#include <windows.h>

#include "platform/encoding.h"
#include "platform/file_io.h"
#include "settings/editor_presets.h"

namespace {

const wchar_t kAppPaths[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

// The text in code page 932, or empty when it has a character that code page 932 lacks: such
// a path could not be kept in the settings.
std::string InCodePage932(const std::wstring& text) {
    return FitsCodePage932(text) ? Narrow(text) : std::string();
}

std::wstring Expanded(const std::wstring& text) {
    const DWORD n = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (n == 0) return text;
    std::wstring out(n, L'\0');
    const DWORD written = ExpandEnvironmentStringsW(text.c_str(), out.data(), n);
    if (written == 0 || written > n) return text;
    out.resize(written - 1);
    return out;
}

// The default value of the program's App Paths key in one registry view; empty when there is
// none or it is no text.
std::wstring AppPathsValue(HKEY root, REGSAM view, const std::wstring& exeName) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, (kAppPaths + exeName).c_str(), 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS) return {};
    std::wstring value;
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && size >= sizeof(wchar_t)) {
        value.resize(size / sizeof(wchar_t) + 1);
        size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) ==
            ERROR_SUCCESS) {
            value.resize(size / sizeof(wchar_t));
            // Stored with or without its terminating zero.
            while (!value.empty() && value.back() == L'\0') value.pop_back();
            if (type == REG_EXPAND_SZ) value = Expanded(value);
        } else {
            value.clear();
        }
    }
    RegCloseKey(key);
    return value;
}

// The program that the App Paths registration names, when it is there: the user's first, then
// the machine's (its 64-bit and 32-bit views, whichever this program is).
std::string RegisteredProgram(std::string_view exeName) {
    const std::wstring name = Widen(std::string(exeName));
    const struct {
        HKEY root;
        REGSAM view;
    } places[] = {
        {HKEY_CURRENT_USER, 0},
        {HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY},
        {HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY},
    };
    for (const auto& place : places) {
        const std::string path = AppPathsProgram(InCodePage932(AppPathsValue(place.root, place.view, name)));
        if (!path.empty() && FileExists(path)) return path;
    }
    return {};
}

std::string EnvironmentFolder(const wchar_t* name) {
    std::wstring value(32768, L'\0');
    const DWORD n = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (n == 0 || n >= value.size()) return {};
    value.resize(n);
    return InCodePage932(value);
}

InstallFolders ThisMachinesFolders() {
    InstallFolders folders;
    folders.localAppData = EnvironmentFolder(L"LOCALAPPDATA");
    // A 32-bit program sees the 32-bit folder as %ProgramFiles%; %ProgramW6432% names the other.
    for (const wchar_t* name : {L"ProgramW6432", L"ProgramFiles"}) {
        std::string folder = EnvironmentFolder(name);
        if (!folder.empty()) folders.programFiles.push_back(std::move(folder));
    }
    folders.programFilesX86 = EnvironmentFolder(L"ProgramFiles(x86)");
    return folders;
}

}  // namespace

std::vector<std::string> FindInstalledEditors() {
    const InstallFolders folders = ThisMachinesFolders();
    std::vector<std::string> found;
    for (const EditorPreset& preset : EditorPresets()) {
        std::string path;
        if (!preset.exeName.empty()) path = RegisteredProgram(preset.exeName);
        if (path.empty()) {
            for (const std::string& candidate : InstallCandidates(preset, folders)) {
                if (FileExists(candidate)) {
                    path = candidate;
                    break;
                }
            }
        }
        found.push_back(std::move(path));
    }
    return found;
}
