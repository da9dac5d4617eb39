#include "platform/hidden_process_win.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/capture.h"
#include "platform/encoding.h"

namespace {

// Closes a handle once, whichever way the scope is left.
class OwnedHandle {
public:
    OwnedHandle() = default;
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() { Close(); }
    HANDLE* Out() { return &h_; }
    HANDLE Get() const { return h_; }
    bool Valid() const { return h_ != nullptr && h_ != INVALID_HANDLE_VALUE; }
    void Close() {
        if (Valid()) CloseHandle(h_);
        h_ = nullptr;
    }

private:
    HANDLE h_ = nullptr;
};

bool Duplicate(HANDLE source, HANDLE* target, bool inheritable) {
    const HANDLE self = GetCurrentProcess();
    return DuplicateHandle(self, source, self, target, 0, inheritable ? TRUE : FALSE, DUPLICATE_SAME_ACCESS) != 0;
}

// The program that a command line starts when its first token is quoted (a path with blanks).
// Naming it to CreateProcess as well keeps C:\Program.exe from ever being run for
// C:\Program Files\...; an unquoted first token is left to CreateProcess's own parsing.
std::wstring QuotedProgram(const std::wstring& commandLine) {
    if (commandLine.empty() || commandLine[0] != L'"') return {};
    const std::size_t close = commandLine.find(L'"', 1);
    if (close == std::wstring::npos) return {};
    return commandLine.substr(1, close - 1);
}

}  // namespace

std::string RunHiddenCaptured(const std::string& commandLine, const std::string& folder, uint32_t bufferSize) {
    if (bufferSize == 0) return {};
    SECURITY_ATTRIBUTES sa{};
    sa.nLength = sizeof sa;
    sa.lpSecurityDescriptor = nullptr;
    sa.bInheritHandle = TRUE;

    OwnedHandle outRead, outWrite, errWrite, inRead, inWrite, outReadCopy, inWriteCopy;
    if (!CreatePipe(outRead.Out(), outWrite.Out(), &sa, 0)) return {};
    if (!Duplicate(outWrite.Get(), errWrite.Out(), true)) return {};
    if (!CreatePipe(inRead.Out(), inWrite.Out(), &sa, 0)) return {};
    if (!Duplicate(outRead.Get(), outReadCopy.Out(), false)) return {};
    if (!Duplicate(inWrite.Get(), inWriteCopy.Out(), false)) return {};
    // The child must inherit only its own ends, or the pipe would never break.
    outRead.Close();
    inWrite.Close();

    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    si.hStdInput = inRead.Get();
    si.hStdOutput = outWrite.Get();
    si.hStdError = errWrite.Get();

    std::wstring line = Widen(commandLine);
    const std::wstring program = QuotedProgram(line);
    const std::wstring wideFolder = Widen(folder);
    std::vector<wchar_t> writable(line.begin(), line.end());  // CreateProcessW may write into it
    writable.push_back(L'\0');

    PROCESS_INFORMATION pi{};
    // An empty folder means the current one.
    const bool started = CreateProcessW(program.empty() ? nullptr : program.c_str(), writable.data(), nullptr,
                                        nullptr, TRUE, CREATE_NEW_CONSOLE, nullptr,
                                        wideFolder.empty() ? nullptr : wideFolder.c_str(), &si, &pi) != 0;
    OwnedHandle process;
    if (started) {
        CloseHandle(pi.hThread);
        *process.Out() = pi.hProcess;
    }
    outWrite.Close();
    inRead.Close();
    errWrite.Close();
    // Nothing is ever written to the child: closing our end of its input now lets a program
    // that reads standard input see its end at once instead of blocking forever.
    inWriteCopy.Close();

    std::unique_ptr<char[]> buffer(new char[bufferSize]);
    const HANDLE from = outReadCopy.Get();
    const uint32_t got = CaptureOutput(buffer.get(), bufferSize - 1, [from](char* dst, uint32_t want, uint32_t& n) {
        DWORD read = 0;
        const bool ok = ReadFile(from, dst, want, &read, nullptr) != 0;
        n = ok ? read : 0;
        return ok;
    });
    return std::string(buffer.get(), got);
}
