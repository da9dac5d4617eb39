// The make command: runs the assembler as a hidden child, shows its output in the pane and
// marks the error lines.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_form_win.h"
#include "build/error_line.h"
#include "platform/application_win.h"
#include "platform/encoding.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace {

constexpr uint32_t kCaptureBufferSize = 2097152;  // 2 MiB
constexpr uint32_t kCaptureLimit = kCaptureBufferSize - 1;
constexpr DWORD kProgressInterval = 100;  // ms between two progress texts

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

void DeleteIfFile(const std::string& path) {
    if (FileExists(path)) DeleteFileW(Widen(path).c_str());
}

}  // namespace

void TForm1::Button1Click() {
    if (!CheckCompiler()) return;
    if (ListBox1.Count() == 0) {
        desktop.Notice("コンパイルするファイルを設定してください");
        return;
    }
    // Freeing a long previous output takes a while: it waits until the build is shown.
    RichEdit1.ClearDeferringFree();
    // The empty pane shows before the window stops answering for the run.
    RichEdit1.Invalidate();
    RichEdit1.Update();

    std::unique_ptr<char[]> buffer(new char[kCaptureBufferSize]);
    buffer[0] = '\0';
    const bool listing = RB_LST.Checked();
    FirstOutput = true;
    std::string source;
    std::wstring output;
    // A project file may list several sources; only the first is built.
    for (int i = 0, n = std::min(ListBox1.Count(), 1); i < n; ++i) {
        source = ListBox1.Item(i);
        DeleteIfFile(ChangeFileExt(source, ".obj"));
        DeleteIfFile(ChangeFileExt(source, ".hex"));
        const std::string commandLine = BuildCompilerCommandLine(CompilerPath, source, listing);
        RunCompilerStep(buffer.get(), kCaptureLimit, commandLine, ProjectDir);
        // One conversion and one replacement of the whole text: adding output piecewise is
        // what makes a rich-edit pane slow. Output to be marked goes in with its marks.
        output = RichEdit1.TextW() + Widen(CapturedText(buffer.get()));
        if (listing) RichEdit1.SetPlainText(output);
    }
    if (ObjConv) {
        const std::string obj = ChangeFileExt(source, ".obj");
        if (FileExists(obj)) MoveFileW(Widen(obj).c_str(), Widen(ChangeFileExt(source, ".hex")).c_str());
    }
    buffer.reset();
    if (!listing) MarkErrorLines(output);
    RichEdit1.SetFocus();
    desktop.Beep();
    RichEdit1.FreeClearedTextWhenIdle();
}

bool TForm1::CheckCompiler() {
    if (FileExists(CompilerPath)) return true;
    desktop.Notice("コンパイラを設定してください");
    return false;
}

void TForm1::RunCompilerStep(char* buffer, uint32_t limit, const std::string& commandLine,
                             const std::string& workDir) {
    ProcessMessages(form.Handle());
    if (FirstOutput) {
        FirstOutput = false;
    } else {
        RichEdit1.AppendLine("");
    }
    if (DspCmdLine) RichEdit1.AppendLine(commandLine);
    StatusBar1.SetPanelText(0, "コンパイル中．．．");
    RunCaptured(buffer, limit, commandLine, workDir);
    StatusBar1.SetPanelText(0, "");
}

void TForm1::RunCaptured(char* buffer, uint32_t limit, const std::string& commandLine,
                         const std::string& workDir) {
    if (limit == 0) return;
    buffer[0] = '\0';

    SECURITY_ATTRIBUTES sa{};
    sa.nLength = sizeof sa;
    sa.lpSecurityDescriptor = nullptr;
    sa.bInheritHandle = TRUE;

    OwnedHandle outRead, outWrite, errWrite, inRead, inWrite, outReadCopy, inWriteCopy;
    if (!CreatePipe(outRead.Out(), outWrite.Out(), &sa, 0)) return;
    if (!Duplicate(outWrite.Get(), errWrite.Out(), true)) return;
    if (!CreatePipe(inRead.Out(), inWrite.Out(), &sa, 0)) return;
    if (!Duplicate(outRead.Get(), outReadCopy.Out(), false)) return;
    if (!Duplicate(inWrite.Get(), inWriteCopy.Out(), false)) return;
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
    const std::wstring folder = Widen(workDir);
    std::vector<wchar_t> writable(line.begin(), line.end());  // CreateProcessW may write into it
    writable.push_back(L'\0');

    PROCESS_INFORMATION pi{};
    // An empty working folder means the current one, which follows the project.
    const bool started = CreateProcessW(program.empty() ? nullptr : program.c_str(), writable.data(), nullptr,
                                        nullptr, TRUE, CREATE_NEW_CONSOLE, nullptr,
                                        folder.empty() ? nullptr : folder.c_str(), &si, &pi) != 0;
    OwnedHandle process;
    if (started) {
        CloseHandle(pi.hThread);
        *process.Out() = pi.hProcess;
    }
    outWrite.Close();
    inRead.Close();
    errWrite.Close();
    // Nothing is ever written to the child: closing our end of its input now lets an assembler
    // that reads standard input see its end at once instead of blocking the window forever.
    inWriteCopy.Close();

    const HANDLE from = outReadCopy.Get();
    CaptureOutput(buffer, limit, [from](char* dst, uint32_t want, uint32_t& got) {
        DWORD n = 0;
        const bool ok = ReadFile(from, dst, want, &n, nullptr) != 0;
        got = ok ? n : 0;
        return ok;
    });
}

void TForm1::MarkErrorLines() { MarkErrorLines(RichEdit1.TextW()); }

void TForm1::MarkErrorLines(const std::wstring& text) {
    // The lines are examined in memory, split as the pane will split them: asking the control
    // for each line, and underlining each one afterwards, costs far more than the build on
    // long outputs.
    const std::vector<PaneLine> lines =
        SplitPaneLines(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
    std::vector<std::pair<long, long>> ranges;
    std::string cp932;
    std::string fileName;
    long panePos = 0;  // the pane keeps one position for each line break, CR LF included
    DWORD lastProgress = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DWORD now = GetTickCount();
        if (i == 0 || now - lastProgress >= kProgressInterval) {
            StatusBar1.SetPanelText(0, ProgressText(static_cast<int>(i + 1)));
            StatusBar1.Update();  // no messages are handled meanwhile, so paint it now
            lastProgress = now;
        }
        const PaneLine& l = lines[i];
        const std::wstring_view line(text.data() + l.start, l.length);
        // Recognition needs a colon, and a colon is never part of a double-byte character.
        if (line.find(L':') != std::wstring_view::npos) {
            cp932 = Narrow(line.data(), static_cast<int>(line.size()));
            if (ParseErrorLine(cp932, fileName) != -1) ranges.emplace_back(panePos, static_cast<long>(l.length));
        }
        panePos += static_cast<long>(l.length) + 1;
    }

    RichEdit1.SetPlainText(text, ranges);
    if (!ranges.empty()) {
        RichEdit1.SetSel(ranges.front().first, ranges.front().first + ranges.front().second);
    } else {
        const long end = RichEdit1.TextLength();
        RichEdit1.SetSel(end, end);
    }
    RichEdit1.ScrollCaret();
    StatusBar1.SetPanelText(0, "");
    RichEdit1.SetFocus();
}
