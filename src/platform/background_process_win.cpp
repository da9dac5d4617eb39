#include "platform/background_process_win.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/capture.h"
#include "platform/encoding.h"
#include "platform/system_error_win.h"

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
    void Reset(HANDLE h) {
        Close();
        h_ = h;
    }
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

// The output pipe: our end reads with overlapped calls, so that a stop never waits for a
// writer (anonymous pipes cannot do that); the child's end is an ordinary inheritable handle.
bool CreateOutputPipe(HANDLE* readEnd, HANDLE* writeEnd) {
    static LONG counter = 0;
    const std::wstring name = L"\\\\.\\pipe\\quelmar-output-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(InterlockedIncrement(&counter)) + L"-" +
                              std::to_wstring(GetTickCount());
    *readEnd = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 0, 65536, 0, nullptr);
    if (*readEnd == INVALID_HANDLE_VALUE) {
        *readEnd = nullptr;
        return false;
    }
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    *writeEnd = CreateFileW(name.c_str(), GENERIC_WRITE, 0, &sa, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (*writeEnd == INVALID_HANDLE_VALUE) {
        *writeEnd = nullptr;
        CloseHandle(*readEnd);
        *readEnd = nullptr;
        return false;
    }
    return true;
}

// A job whose processes all end when its last handle closes.
HANDLE CreateKillingJob() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return job;
}

double SecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now{}, frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// How long the exit code is waited for once the output has ended: a program closes its
// output as it exits, so only one that goes on without it is waited for in vain.
constexpr DWORD kExitCodeWait = 500;

}  // namespace

struct BackgroundProcess::Run {
    OwnedHandle job, process, output, stopEvent, readEvent, thread;
    std::vector<char> buffer;
    HWND notify = nullptr;
    UINT message = 0;
    WPARAM number = 0;
    LARGE_INTEGER started{};

    // Shared with the collecting thread.
    CRITICAL_SECTION lock;
    uint32_t collected = 0;  // bytes in buffer
    uint32_t taken = 0;      // bytes handed over by TakeOutput
    bool outputNoticed = false;  // an OutputWaiting message is on its way
    // Written by the collecting thread before its Ended message, read after its end.
    std::optional<int32_t> exitCode;
    double seconds = 0;
    uint64_t notShown = 0;    // bytes read past the buffer's limit
    DWORD readFailure = 0;    // the error of a read that failed before the pipe's end
    bool outputEnded = false; // a read failed: the pipe's end, a stop or readFailure

    Run() { InitializeCriticalSection(&lock); }
    ~Run() { DeleteCriticalSection(&lock); }

    void Post(Event event) {
        if (notify) PostMessageW(notify, message, number, event);
    }

    // One read of the capture loop; a stop ends the waiting for it.
    bool Read(char* dst, uint32_t want, uint32_t& got) {
        got = 0;
        OVERLAPPED ov{};
        ov.hEvent = readEvent.Get();
        if (!ReadFile(output.Get(), dst, want, nullptr, &ov) && GetLastError() != ERROR_IO_PENDING)
            return Failed(GetLastError());
        const HANDLE waits[2] = {readEvent.Get(), stopEvent.Get()};
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
            // CancelIo cancels only the calling thread's reads, so the stop is carried out here,
            // on the thread that reads, rather than on the window's.
            CancelIo(output.Get());
            // The cancelled read must be over before ov goes out of scope; what it still
            // brought is dropped with it, as the output ends at the stop.
            DWORD n = 0;
            GetOverlappedResult(output.Get(), &ov, &n, TRUE);
            outputEnded = true;
            return false;
        }
        DWORD n = 0;
        if (!GetOverlappedResult(output.Get(), &ov, &n, FALSE)) return Failed(GetLastError());
        got = n;
        return true;
    }

    // The end of the output: the writers' end of the pipe, or a failure worth telling.
    bool Failed(DWORD code) {
        outputEnded = true;
        if (code != ERROR_BROKEN_PIPE && code != ERROR_HANDLE_EOF && code != ERROR_PIPE_NOT_CONNECTED)
            readFailure = code;
        return false;
    }

    // Past the buffer's limit the output is read on and only counted, so that the program is
    // never held up by a full pipe and the pane can say how much it was not given.
    void CountTheRest() {
        std::vector<char> scratch(65536);
        uint32_t got = 0;
        while (!outputEnded && Read(scratch.data(), static_cast<uint32_t>(scratch.size()), got)) notShown += got;
    }

    // Makes the bytes of a read available to TakeOutput.
    void Publish(const char* dst, uint32_t got) {
        if (got == 0) return;
        bool notice = false;
        EnterCriticalSection(&lock);
        collected = static_cast<uint32_t>(dst - buffer.data()) + got;
        if (!outputNoticed) notice = outputNoticed = true;
        LeaveCriticalSection(&lock);
        if (notice) Post(OutputWaiting);
    }

    static DWORD WINAPI Collect(void* self) {
        Run& run = *static_cast<Run*>(self);
        CaptureOutput(run.buffer.data(), static_cast<uint32_t>(run.buffer.size()) - 1,
                      [&run](char* dst, uint32_t want, uint32_t& got) {
                          const bool ok = run.Read(dst, want, got);
                          // The capture keeps nothing of a failed read.
                          if (ok) run.Publish(dst, std::min(got, want));
                          return ok;
                      });
        run.CountTheRest();
        run.seconds = SecondsSince(run.started);
        DWORD code = 0;
        if (WaitForSingleObject(run.process.Get(), kExitCodeWait) == WAIT_OBJECT_0 &&
            GetExitCodeProcess(run.process.Get(), &code))
            run.exitCode = static_cast<int32_t>(code);
        run.Post(Ended);
        return 0;
    }
};

BackgroundProcess::BackgroundProcess() = default;

BackgroundProcess::~BackgroundProcess() {
    Stop();
    Finish();
}

WPARAM BackgroundProcess::RunNumber() const { return run_ ? run_->number : 0; }

bool BackgroundProcess::Start(const std::string& commandLine, const std::string& folder, uint32_t bufferSize,
                              HWND notify, UINT message, std::string& startError) {
    startError.clear();
    const auto fail = [&startError](DWORD code) {
        startError = SystemErrorText(code);
        return false;
    };
    if (run_) return fail(ERROR_BUSY);
    if (bufferSize == 0) return fail(ERROR_INVALID_PARAMETER);
    auto run = std::make_unique<Run>();
    SECURITY_ATTRIBUTES sa{};
    sa.nLength = sizeof sa;
    sa.lpSecurityDescriptor = nullptr;
    sa.bInheritHandle = TRUE;

    OwnedHandle outWrite, errWrite, inRead, inWrite;
    if (!CreateOutputPipe(run->output.Out(), outWrite.Out())) return fail(GetLastError());
    if (!Duplicate(outWrite.Get(), errWrite.Out(), true)) return fail(GetLastError());
    if (!CreatePipe(inRead.Out(), inWrite.Out(), &sa, 0)) return fail(GetLastError());
    // Nothing is ever written to the child: closing our end of its input at once lets a
    // program that reads standard input see its end instead of blocking forever.
    inWrite.Close();
    run->stopEvent.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    run->readEvent.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!run->stopEvent.Valid() || !run->readEvent.Valid()) return fail(GetLastError());
    run->job.Reset(CreateKillingJob());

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
    QueryPerformanceCounter(&run->started);
    // Suspended until it is in the job, so that nothing it starts escapes the job. An empty
    // folder means the current one. A console of its own without a window: console programs
    // get the console they expect, and it starts much quicker than a hidden console window.
    // The inheritable pipe ends reach only this child because every process is started from
    // the window's thread, one at a time.
    if (!CreateProcessW(program.empty() ? nullptr : program.c_str(), writable.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr,
                        wideFolder.empty() ? nullptr : wideFolder.c_str(), &si, &pi))
        return fail(GetLastError());
    run->process.Reset(pi.hProcess);
    // Where jobs cannot nest, the program runs outside one and a stop ends only the program.
    if (run->job.Valid() && !AssignProcessToJobObject(run->job.Get(), pi.hProcess)) run->job.Close();
    ResumeThread(pi.hThread);
    CloseHandle(pi.hThread);
    // Only the child holds the writing ends from now on: its end is the pipe's end.
    outWrite.Close();
    errWrite.Close();
    inRead.Close();

    static LONG runs = 0;
    run->number = static_cast<WPARAM>(InterlockedIncrement(&runs));
    run->notify = notify;
    run->message = message;
    run->buffer.resize(bufferSize);
    run->thread.Reset(CreateThread(nullptr, 0, &Run::Collect, run.get(), 0, nullptr));
    if (!run->thread.Valid()) {
        const DWORD code = GetLastError();
        if (run->job.Valid()) TerminateJobObject(run->job.Get(), 1);
        TerminateProcess(run->process.Get(), 1);
        return fail(code);
    }
    run_ = std::move(run);
    return true;
}

std::string BackgroundProcess::TakeOutput() {
    if (!run_) return {};
    EnterCriticalSection(&run_->lock);
    const uint32_t from = run_->taken;
    const uint32_t to = run_->collected;
    run_->taken = to;
    run_->outputNoticed = false;
    LeaveCriticalSection(&run_->lock);
    // Bytes below collected are never written again.
    return std::string(run_->buffer.data() + from, to - from);
}

void BackgroundProcess::Stop() {
    if (!run_) return;
    if (run_->job.Valid()) TerminateJobObject(run_->job.Get(), 1);
    TerminateProcess(run_->process.Get(), 1);
    SetEvent(run_->stopEvent.Get());
    // The collecting ends at once after the stop: waited for here, so that TakeOutput gives
    // every byte collected before it.
    WaitForSingleObject(run_->thread.Get(), INFINITE);
}

RunResult BackgroundProcess::Finish() {
    if (!run_) return {};
    WaitForSingleObject(run_->thread.Get(), INFINITE);
    if (run_->job.Valid()) {
        // A normal end leaves processes that still run alone, as if there were no job.
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        SetInformationJobObject(run_->job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    RunResult result;
    result.stopped = WaitForSingleObject(run_->stopEvent.Get(), 0) == WAIT_OBJECT_0;
    result.exitCode = run_->exitCode;
    result.seconds = run_->seconds;
    result.outputNotShown = run_->notShown;
    if (run_->readFailure != 0 && !result.stopped) result.readError = SystemErrorText(run_->readFailure);
    run_.reset();
    return result;
}

