#include "settings/settings_location.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/encoding.h"
#include "platform/shell_entries_win.h"

namespace {

// The program's file with ".ini" for its extension.
std::wstring BesideProgram(const std::wstring& programFile) {
    const std::size_t slash = programFile.find_last_of(L"\\/:");
    const std::size_t dot = programFile.find_last_of(L'.');
    const bool hasExtension = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
    return (hasExtension ? programFile.substr(0, dot) : programFile) + L".ini";
}

std::wstring FolderOf(const std::wstring& file) {
    const std::size_t slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : file.substr(0, slash);
}

// %APPDATA% as the user's environment has it; the shell's own answer when it is not set.
std::wstring ApplicationDataFolder() {
    std::wstring folder(32768, L'\0');
    const DWORD n = GetEnvironmentVariableW(L"APPDATA", folder.data(), static_cast<DWORD>(folder.size()));
    if (n > 0 && n < folder.size()) {
        folder.resize(n);
        return folder;
    }
    wchar_t shell[MAX_PATH] = {};
    if (FAILED(shell::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, shell))) return {};
    return shell;
}

std::wstring PerUserFile() {
    const std::wstring folder = ApplicationDataFolder();
    if (folder.empty()) return {};
    return folder + L"\\" + Widen(kPerUserFolderName) + L"\\" + Widen(kPerUserFileName);
}

}  // namespace

SettingsFiles LocateSettingsFiles(const SystemPath& programFile) {
    const std::wstring beside = BesideProgram(programFile);
    const std::wstring perUser = PerUserFile();
    const SettingsFiles files =
        ChooseSettingsFiles(beside, perUser, FolderIsWritable(FolderOf(beside)), FileExists(perUser));
    if (files.writeTo == perUser) MakeFolderOf(perUser);
    return files;
}
