#include "platform/file_io.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/app_error.h"
#include "platform/encoding.h"
#include "platform/failure_text.h"
#include "platform/system_error_win.h"

namespace {

[[noreturn]] void Fail(const SystemPath& path, DWORD code) {
    throw AppError(NotWrittenText(ShownPath(path), SystemErrorText(code)));
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t cut = path.find_last_of(L"\\/:");
    if (cut == std::wstring::npos) return L".";
    if (path[cut] == L':') return path.substr(0, cut + 1) + L".";
    if (cut == 0 || path[cut - 1] == L':') return path.substr(0, cut + 1);
    return path.substr(0, cut);
}

// A full path of MAX_PATH characters or more reaches the file system only in the "\\?\"
// form; shorter and relative paths stay as they are.
std::wstring LongForm(const std::wstring& path) {
    if (path.size() < MAX_PATH - 12 || path.starts_with(L"\\\\?\\")) return path;
    if (path.size() > 2 && path[1] == L':' && path[2] == L'\\') return L"\\\\?\\" + path;
    if (path.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + path.substr(2);
    return path;
}

// A name the system opens as a plain file on a disk: a device (COM1, "COM1.prj", \\.\COM1),
// a pipe or a folder is not one. Asked through a handle without read or write access,
// which opens no port and waits for nothing. A name that was opened and is no such file
// leaves no error behind; one that could not be opened leaves the system's.
bool IsPlainDiskFile(const std::wstring& path) {
    HANDLE probe = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool plain = GetFileType(probe) == FILE_TYPE_DISK && GetFileInformationByHandle(probe, &info) &&
                       (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    CloseHandle(probe);
    if (!plain) SetLastError(ERROR_SUCCESS);
    return plain;
}

// A name of its own beside the target; GetTempFileNameW would refuse a folder longer than
// MAX_PATH - 14 characters.
HANDLE CreateTemporaryBeside(const std::wstring& target, std::wstring& temp) {
    static std::atomic<unsigned> counter{0};
    const std::wstring folder = FolderOf(target);
    const std::wstring prefix = folder.back() == L'\\' || folder.back() == L':' ? folder : folder + L"\\";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = prefix + L"~ql" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++counter) + L".tmp";
        HANDLE file = CreateFileW(LongForm(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t rest = bytes.size() - done;
        const DWORD chunk = rest > 0x10000000u ? 0x10000000u : static_cast<DWORD>(rest);
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

SystemPath ToSystemPath(const std::string& cp932) { return Widen(cp932); }

std::string ShownPath(const SystemPath& path) { return Narrow(path); }

FileRead ReadFileTelling(const SystemPath& path, std::string& bytes) {
    uint64_t beyond = 0;
    return ReadFileStart(path, std::string::npos, bytes, beyond);
}

FileRead ReadFileStart(const SystemPath& path, std::size_t most, std::string& bytes, uint64_t& beyond) {
    bytes.clear();
    beyond = 0;
    if (path.empty()) return {};
    const std::wstring wide = LongForm(path);
    // Whatever fails once the name is known to be a file on disk makes it unreadable.
    const auto unreadable = [&bytes](DWORD code) {
        bytes.clear();
        return FileRead{FileRead::Unreadable, SystemErrorText(code)};
    };
    if (!IsPlainDiskFile(wide)) {
        const DWORD code = GetLastError();
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        const bool existingFile =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        const bool absent = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_SUCCESS;
        return existingFile && !absent ? unreadable(code) : FileRead{};
    }
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? FileRead{} : unreadable(code);
    }
    // Named anew, the path could have become something else in between.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return {};
    }
    char buffer[65536];
    while (bytes.size() < most) {
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(sizeof buffer, most - bytes.size()));
        if (!ReadFile(file, buffer, want, &got, nullptr)) {
            const DWORD code = GetLastError();
            CloseHandle(file);
            return unreadable(code);
        }
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    LARGE_INTEGER size{};
    if (bytes.size() == most && GetFileSizeEx(file, &size) && static_cast<uint64_t>(size.QuadPart) > bytes.size())
        beyond = static_cast<uint64_t>(size.QuadPart) - bytes.size();
    CloseHandle(file);
    return {FileRead::Read, {}};
}

void WriteFileAtomic(const SystemPath& path, const std::string& bytes) {
    if (path.empty()) Fail(path, ERROR_INVALID_NAME);
    const std::wstring target = LongForm(path);

    const DWORD attributes = GetFileAttributesW(target.c_str());
    // MoveFileEx refuses to replace a read-only file on Windows but not under every
    // emulation, so the attribute is tested first.
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        Fail(path, ERROR_ACCESS_DENIED);
    }

    // The temporary file must lie in the target's folder so that the rename stays on one
    // volume and never turns into a copy.
    std::wstring temp;
    HANDLE file = CreateTemporaryBeside(path, temp);
    if (file == INVALID_HANDLE_VALUE) Fail(path, GetLastError());
    temp = LongForm(temp);
    bool ok = WriteAll(file, bytes) && FlushFileBuffers(file);
    DWORD code = ok ? ERROR_SUCCESS : GetLastError();
    if (!CloseHandle(file) && ok) {
        ok = false;
        code = GetLastError();
    }
    if (ok && !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        code = GetLastError();
    }
    if (!ok) {
        DeleteFileW(temp.c_str());
        // A short write can leave no error of its own: the disk is taken to be full.
        Fail(path, code == ERROR_SUCCESS ? ERROR_DISK_FULL : code);
    }
}

void MakeFolderOf(const SystemPath& file) {
    const std::wstring folder = FolderOf(file);
    if (GetFileAttributesW(LongForm(folder).c_str()) == INVALID_FILE_ATTRIBUTES)
        CreateDirectoryW(LongForm(folder).c_str(), nullptr);
}

bool FolderIsWritable(const SystemPath& folder) {
    if (folder.empty()) return false;
    std::wstring temp;
    HANDLE file = CreateTemporaryBeside(folder + L"\\probe", temp);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    DeleteFileW(LongForm(temp).c_str());
    return true;
}

bool FileExists(const SystemPath& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(LongForm(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FileExists(const std::string& path) { return FileExists(Widen(path)); }
