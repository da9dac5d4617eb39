// fake_quelmar: a STAND-IN for the outside assembler, for tests and the demo project only.
// It assembles nothing and is never installed as the real QUELMAR.exe. It takes the command
// line the front end gives the assembler:
//
//     fake_quelmar.exe [-I "folder"]... "source path" [obj_list]
//
// (-I and its folder, as gpasm takes them, are passed over.) Copied under the name of a
// toolchain whose options come first (mpasmwin.exe, mpasmx.exe, pic-as.exe, xc8-cc.exe,
// xc8.exe, sdcc.exe), it takes its last argument for the source and passes over the others:
//
//     pic-as.exe -mcpu=PIC16F84A -o "a".hex "source path"
//
// Such a tool's diagnostics file (MPASM's .ERR) is written with "file .ERR <line>".
//
// Every run appends a record to the file named by the environment variable
// FAKE_QUELMAR_RECORD (when set), in UTF-8:
//
//     cmdline=<raw command line>\n
//     cwd=<working folder>\n
//     pid=<process id>\n
//     \n
//
// Output is driven by a control file beside the source: the source path with its extension
// changed to ".fake". One command per line (CR LF or LF; empty lines and lines starting with
// '#' are skipped); text is copied byte for byte, so a test can write code page 932 directly:
//
//     out <text>             <text> and CR LF to standard output
//     err <text>             <text> and CR LF to standard error
//     lines <n> <every_k>    n generated lines; every k-th one (k > 0) is an error line
//                            "<source> <line> : error: generated error"
//     bytes <n>              exactly n bytes of filler lines to standard output
//     nul                    one NUL byte to standard output
//     stdin                  read standard input until it ends
//     noobj                  write no object file
//     sleep <ms>             wait
//     await <ms> <path>      wait until the file <path> exists (a test lets the run go on by
//                            writing it), <ms> at most
//     mark <text>            once the output so far is written, "mark=<text>" to the record
//     child <ms>             start a process that holds the output open for <ms> and does
//                            nothing else; "child=<process id>" to the record
//     exit <code>            exit code of the run (default: 1 with error lines, else 0)
//     file <.ext> <text>     <text> and CR LF appended to the source with its extension
//                            changed to <.ext> (a listing, a .hex), before any output
//
// Without a control file it prints a banner and, for each source line holding ";ERROR", the
// error line "<source as given> <line> : Error: demo error".
//
// Unless "noobj" was given or error lines were reported, an Intel-HEX object file is written
// as the source with the extension ".obj" (appended when there is none). It is written before
// any output, so it is in place even when the front end stops reading at its limit.
// With obj_list a listing of the numbered source lines follows the other output.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Narrow(const std::wstring& text, UINT codePage) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

// A path as the control file holds it (code page 932, as the tests write their paths).
std::wstring Widen932(const std::string& text) {
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::wstring Environment(const wchar_t* name) {
    wchar_t value[32768];
    const DWORD n = GetEnvironmentVariableW(name, value, 32768);
    if (n == 0 || n >= 32768) return {};
    return std::wstring(value, n);
}

std::wstring CurrentFolder() {
    const DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring dir(n, L'\0');
    const DWORD got = GetCurrentDirectoryW(n, dir.data());
    dir.resize(got);
    return dir;
}

bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bytes.clear();
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(h, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(h);
    return true;
}

void AppendToFile(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

void WriteNewFile(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

std::wstring ChangeExtension(const std::wstring& path, const wchar_t* ext) {
    const std::size_t sep = path.find_last_of(L"\\/:");
    const std::size_t dot = path.rfind(L'.');
    if (dot != std::wstring::npos && (sep == std::wstring::npos || dot > sep)) return path.substr(0, dot) + ext;
    return path + ext;
}

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Buffered writes to the two standard handles, in the order they were made: both usually
// share one pipe, so switching handles flushes first.
class Output {
public:
    void Write(DWORD which, const std::string& bytes) {
        if (which != handle_) Flush();
        handle_ = which;
        buffer_ += bytes;
        if (buffer_.size() >= 65536) Flush();
    }
    void Flush() {
        if (buffer_.empty()) return;
        HANDLE h = GetStdHandle(handle_);
        std::size_t done = 0;
        while (!broken_ && done < buffer_.size()) {
            DWORD written = 0;
            // The reader may stop at its limit and close the pipe; then further output is lost.
            if (!WriteFile(h, buffer_.data() + done, static_cast<DWORD>(buffer_.size() - done), &written,
                           nullptr) ||
                written == 0) {
                broken_ = true;
            }
            done += written;
        }
        buffer_.clear();
    }
    bool Broken() const { return broken_; }

private:
    DWORD handle_ = STD_OUTPUT_HANDLE;
    std::string buffer_;
    bool broken_ = false;
};

std::string HexRecord(unsigned address, unsigned type, const std::vector<unsigned char>& data) {
    unsigned sum = static_cast<unsigned>(data.size()) + (address >> 8) + (address & 0xFF) + type;
    char text[16];
    std::snprintf(text, sizeof text, ":%02X%04X%02X", static_cast<unsigned>(data.size()), address, type);
    std::string line = text;
    for (unsigned char b : data) {
        std::snprintf(text, sizeof text, "%02X", b);
        line += text;
        sum += b;
    }
    std::snprintf(text, sizeof text, "%02X\r\n", (0x100 - (sum & 0xFF)) & 0xFF);
    return line + text;
}

std::string ObjectFile() {
    return HexRecord(0x0000, 0, {0x8A, 0x01, 0x05, 0x30, 0x86, 0x00, 0x83, 0x16, 0x00, 0x34, 0x06, 0x28,
                                 0xFF, 0x30, 0x86, 0x00}) +
           HexRecord(0x0010, 0, {0x08, 0x00, 0x63, 0x00}) + HexRecord(0, 1, {});
}

std::string Listing(const std::string& source) {
    std::string out;
    int number = 0;
    for (const std::string& line : SplitLines(source)) {
        char head[32];
        std::snprintf(head, sizeof head, "%5d  ", ++number);
        out += head + line + "\r\n";
    }
    return out;
}

// Filler text of exactly n bytes in 64-byte lines.
void WriteFiller(Output& out, unsigned long long n) {
    std::string line(62, 'f');
    line += "\r\n";
    std::string block;
    while (block.size() < 65536) block += line;
    while (n > 0 && !out.Broken()) {
        const std::size_t part = n < block.size() ? static_cast<std::size_t>(n) : block.size();
        out.Write(STD_OUTPUT_HANDLE, block.substr(0, part));
        n -= part;
    }
}

void DrainStdin() {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(in, chunk, sizeof chunk, &got, nullptr) && got > 0) {
    }
}

struct Command {
    std::string word;
    std::string text;  // everything after the first blank, as written
};

Command ParseCommand(const std::string& line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return {line, {}};
    return {line.substr(0, blank), line.substr(blank + 1)};
}

unsigned long long Number(const std::string& text, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index; ++i) {
        pos = text.find_first_not_of(' ', pos);
        pos = text.find(' ', pos);
        if (pos == std::string::npos) return 0;
    }
    return std::strtoull(text.c_str() + pos, nullptr, 10);
}

}  // namespace

// The process of "child": inherits the standard handles and only waits.
constexpr wchar_t kHoldOption[] = L"--hold-output";

DWORD StartHoldingChild(DWORD ms) {
    wchar_t self[32768];
    const DWORD n = GetModuleFileNameW(nullptr, self, 32768);
    std::wstring line = L"\"" + std::wstring(self, n) + L"\" " + kHoldOption + L" " + std::to_wstring(ms);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return 0;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return pi.dwProcessId;
}

// Started under the name of a toolchain that takes its options before the source.
bool SourceComesLast() {
    wchar_t self[32768];
    const DWORD n = GetModuleFileNameW(nullptr, self, 32768);
    std::wstring name(self, n);
    name = name.substr(name.find_last_of(L"\\/") + 1);
    for (const wchar_t* toolchain : {L"mpasmwin.exe", L"mpasmx.exe", L"pic-as.exe", L"xc8-cc.exe", L"xc8.exe", L"sdcc.exe"}) {
        if (lstrcmpiW(name.c_str(), toolchain) == 0) return true;
    }
    return false;
}

int wmain(int argc, wchar_t** argv) {
    if (argc >= 3 && lstrcmpW(argv[1], kHoldOption) == 0) {
        Sleep(static_cast<DWORD>(_wtoi(argv[2])));
        return 0;
    }
    const std::wstring record = Environment(L"FAKE_QUELMAR_RECORD");
    if (!record.empty()) {
        AppendToFile(record, "cmdline=" + Narrow(GetCommandLineW(), CP_UTF8) + "\ncwd=" +
                                 Narrow(CurrentFolder(), CP_UTF8) + "\npid=" +
                                 std::to_string(GetCurrentProcessId()) + "\n\n");
    }

    std::vector<const wchar_t*> args;
    for (int i = 1; i < argc; ++i) {
        if (lstrcmpW(argv[i], L"-I") == 0) {
            ++i;
            continue;
        }
        args.push_back(argv[i]);
    }
    if (!args.empty() && SourceComesLast()) args.erase(args.begin(), args.end() - 1);
    Output out;
    if (args.empty()) {
        out.Write(STD_ERROR_HANDLE, "fake_quelmar: no source file given\r\n");
        out.Flush();
        return 2;
    }
    const std::wstring sourcePath = args[0];
    const bool listing = args.size() >= 2 && lstrcmpiW(args[1], L"obj_list") == 0;
    const std::string sourceName = Narrow(sourcePath, 932);  // the front end reads code page 932

    std::string source;
    const bool haveSource = ReadWholeFile(sourcePath, source);
    std::string control;
    const bool scripted = ReadWholeFile(ChangeExtension(sourcePath, L".fake"), control);

    std::vector<Command> script;
    bool writeObj = true;
    bool errors = false;
    int exitCode = -1;
    if (scripted) {
        for (const std::string& line : SplitLines(control)) {
            if (line.empty() || line[0] == '#') continue;
            script.push_back(ParseCommand(line));
            const Command& c = script.back();
            if (c.word == "noobj") writeObj = false;
            if (c.word == "exit") exitCode = static_cast<int>(Number(c.text, 0));
            if (c.word == "lines") {
                const unsigned long long every = Number(c.text, 1);
                if (every > 0 && Number(c.text, 0) >= every) errors = true;
            }
        }
    } else if (!haveSource) {
        out.Write(STD_OUTPUT_HANDLE, "fake_quelmar: cannot open " + sourceName + "\r\n");
        out.Flush();
        return 1;
    } else {
        errors = source.find(";ERROR") != std::string::npos;
    }

    if (writeObj && !errors) WriteNewFile(ChangeExtension(sourcePath, L".obj"), ObjectFile());
    for (const Command& c : script) {
        if (c.word != "file") continue;
        const Command file = ParseCommand(c.text);
        AppendToFile(ChangeExtension(sourcePath, Widen932(file.word).c_str()), file.text + "\r\n");
    }

    if (scripted) {
        for (const Command& c : script) {
            if (c.word == "out") {
                out.Write(STD_OUTPUT_HANDLE, c.text + "\r\n");
            } else if (c.word == "err") {
                out.Write(STD_ERROR_HANDLE, c.text + "\r\n");
            } else if (c.word == "lines") {
                const unsigned long long n = Number(c.text, 0);
                const unsigned long long every = Number(c.text, 1);
                for (unsigned long long i = 1; i <= n && !out.Broken(); ++i) {
                    const std::string number = std::to_string(i);
                    if (every > 0 && i % every == 0) {
                        out.Write(STD_OUTPUT_HANDLE, sourceName + " " + number + " : error: generated error\r\n");
                    } else {
                        out.Write(STD_OUTPUT_HANDLE, "generated line " + number + " of the run\r\n");
                    }
                }
            } else if (c.word == "bytes") {
                WriteFiller(out, Number(c.text, 0));
            } else if (c.word == "nul") {
                out.Write(STD_OUTPUT_HANDLE, std::string(1, '\0'));
            } else if (c.word == "stdin") {
                out.Flush();
                DrainStdin();
            } else if (c.word == "sleep") {
                out.Flush();
                Sleep(static_cast<DWORD>(Number(c.text, 0)));
            } else if (c.word == "await") {
                out.Flush();
                const unsigned long long limit = Number(c.text, 0);
                const std::size_t blank = c.text.find(' ');
                const std::wstring release = Widen932(blank == std::string::npos ? "" : c.text.substr(blank + 1));
                const ULONGLONG start = GetTickCount64();
                while (GetFileAttributesW(release.c_str()) == INVALID_FILE_ATTRIBUTES && GetTickCount64() - start < limit)
                    Sleep(10);
            } else if (c.word == "mark") {
                out.Flush();
                if (!record.empty()) AppendToFile(record, "mark=" + c.text + "\n");
            } else if (c.word == "child") {
                out.Flush();
                const DWORD child = StartHoldingChild(static_cast<DWORD>(Number(c.text, 0)));
                if (!record.empty()) AppendToFile(record, "child=" + std::to_string(child) + "\n");
            }
        }
    } else {
        out.Write(STD_OUTPUT_HANDLE, "QUELMAR stand-in (fake_quelmar), a test and demo tool\r\n");
        int number = 0;
        int count = 0;
        for (const std::string& line : SplitLines(source)) {
            ++number;
            if (line.find(";ERROR") == std::string::npos) continue;
            ++count;
            out.Write(STD_OUTPUT_HANDLE,
                      sourceName + " " + std::to_string(number) + " : Error: demo error\r\n");
        }
        out.Write(STD_OUTPUT_HANDLE, std::to_string(number) + " lines, " + std::to_string(count) +
                                         " errors\r\n");
    }

    if (listing && haveSource) out.Write(STD_OUTPUT_HANDLE, Listing(source));
    out.Flush();
    return exitCode >= 0 ? exitCode : (errors ? 1 : 0);
}
