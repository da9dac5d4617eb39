#pragma once
// Build logic that needs no window: recognising the assembler's error lines, the capture
// read loop, and the assembler's command line. All narrow texts are code page 932.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Parses one output line (without its line break) of the form
//   <file name> <blanks> <1..15 digits> <blanks> ':' <anything>
// Returns -1 when the line is no error line, otherwise the line number (digits summed modulo
// 2^32, read as signed, so a long number may come out negative, even -1). For a line of that
// shape fileName receives the name with its leading blanks and without the blanks behind it;
// otherwise fileName is left alone. The line is examined whole, up to its first NUL, and is
// left unchanged (it is taken by reference only to keep the shape of the other callers).
int32_t ParseErrorLine(std::string& line, std::string& fileName);

// One line of the output pane, in UTF-16 units of the pane's text.
struct PaneLine {
    std::size_t start;
    std::size_t length;
};

// Splits the pane's text into lines the way the rich-edit control counts them: "\r\n", a
// lone '\r' and a lone '\n' each end a line; text ending in a break has an empty last line
// after it, and an empty text is one empty line.
std::vector<PaneLine> SplitPaneLines(std::u16string_view text);

// Status text while lines are checked: " %5d 行判定中".
std::string ProgressText(int lineNumber);

// Bytes asked for by each read of the capture loop: limit / 128, but at least 1.
uint32_t CaptureChunkSize(uint32_t limit);

// Reader for CaptureOutput: reads at most `want` bytes into dst, sets `got` and returns
// false when the read failed (as a rule the broken pipe once the child is done).
using CaptureReader = std::function<bool(char* dst, uint32_t want, uint32_t& got)>;

// Collects output into buffer (at least `limit` bytes) until a read fails or fewer than one
// chunk of room is left short of the limit. The collected bytes and a terminating NUL always
// fit in `limit` bytes. Returns the number of bytes collected. A limit of 0 writes nothing.
uint32_t CaptureOutput(char* buffer, uint32_t limit, const CaptureReader& read);

// The captured text as shown: the bytes up to the first NUL.
std::string CapturedText(const char* buffer);

// "<compiler> "<source>"" plus " obj_list" for a listing. A compiler path with a blank is
// quoted, so that C:\Program Files\... is not taken for C:\Program.exe.
std::string BuildCompilerCommandLine(const std::string& compilerPath, const std::string& source,
                                     bool listing);
