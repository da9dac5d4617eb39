#include "platform/file_io.h"

#include <windows.h>

#include <string>

#include "platform/app_error.h"
#include "platform/encoding.h"

namespace {

[[noreturn]] void Fail(const std::string& path) { throw AppError(path + " に書き込めません"); }

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t cut = path.find_last_of(L"\\/:");
    if (cut == std::wstring::npos) return L".";
    if (path[cut] == L':') return path.substr(0, cut + 1) + L".";
    if (cut == 0 || path[cut - 1] == L':') return path.substr(0, cut + 1);
    return path.substr(0, cut);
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

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const std::wstring wide = Widen(path);
    if (wide.empty()) return false;
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    CloseHandle(file);
    if (!ok) bytes.clear();
    return ok;
}

void WriteFileAtomic(const std::string& path, const std::string& bytes) {
    const std::wstring target = Widen(path);
    if (target.empty()) Fail(path);

    const DWORD attributes = GetFileAttributesW(target.c_str());
    // MoveFileEx refuses to replace a read-only file on Windows but not under every
    // emulation, so the attribute is tested first.
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        Fail(path);
    }

    // The temporary file must lie in the target's folder so that the rename stays on one
    // volume and never turns into a copy.
    wchar_t temp[MAX_PATH];
    if (GetTempFileNameW(FolderOf(target).c_str(), L"~ql", 0, temp) == 0) Fail(path);

    HANDLE file = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileW(temp);
        Fail(path);
    }
    bool ok = WriteAll(file, bytes) && FlushFileBuffers(file);
    if (!CloseHandle(file)) ok = false;
    if (ok) {
        ok = MoveFileExW(temp, target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (!ok) {
        DeleteFileW(temp);
        Fail(path);
    }
}

bool FileExists(const std::string& path) {
    const std::wstring wide = Widen(path);
    if (wide.empty()) return false;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
