#include "build/error_line.h"

#include <cstdio>
#include <cstring>

#include "platform/sjis.h"

namespace {

constexpr char kBlank = ' ';
constexpr std::size_t kMaxDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length in bytes of the character at i: two for a lead byte with a byte behind it.
std::size_t CharLength(std::string_view s, std::size_t i) {
    if (IsSjisLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) return 2;
    return 1;
}

}  // namespace

int32_t ParseErrorLine(std::string& line, std::string& fileName) {
    // The pane never holds a NUL; should one come, the line ends there as a C string would.
    const std::string_view s(line.c_str());
    const std::size_t n = s.size();

    std::size_t p = 0;
    while (p < n && s[p] == kBlank) ++p;

    // A drive letter and its colon are stepped over before the colon search.
    if (p < n) {
        const std::size_t next = p + CharLength(s, p);
        if (next < n && s[next] == ':') p = next + 1;
    }

    std::size_t colon = std::string_view::npos;
    for (std::size_t i = p; i < n; i += CharLength(s, i)) {
        if (s[i] == ':') {
            colon = i;
            break;
        }
    }
    if (colon == std::string_view::npos || colon == 0 || s[colon - 1] != kBlank) return -1;

    // From here the scan runs leftwards. Blanks and digits are never the second byte of a
    // double-byte character, so a byte scan is safe.
    std::size_t q = colon - 1;
    while (q > 0 && s[q] == kBlank) --q;

    std::size_t digits = 0;
    const std::size_t lastDigit = q;
    while (IsDigit(s[q])) {
        if (q == 0) return -1;  // nothing would precede the number
        ++digits;
        --q;
        if (digits > kMaxDigits) return -1;
    }
    if (digits == 0 || s[q] != kBlank) return -1;

    uint32_t value = 0;
    for (std::size_t i = q + 1; i <= lastDigit; ++i) {
        value = value * 10u + static_cast<uint32_t>(s[i] - '0');
    }

    while (q > 0 && s[q] == kBlank) --q;
    const std::string_view name = s.substr(0, q + 1);
    if (name.find_first_not_of(kBlank) == std::string_view::npos) return -1;

    fileName.assign(name);
    return static_cast<int32_t>(value);
}

std::vector<PaneLine> SplitPaneLines(std::u16string_view text) {
    std::vector<PaneLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.push_back({start, i - start});
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    lines.push_back({start, text.size() - start});
    return lines;
}

std::string ProgressText(int lineNumber) {
    char text[64];
    std::snprintf(text, sizeof text, " %5d 行判定中", lineNumber);
    return text;
}

uint32_t CaptureChunkSize(uint32_t limit) {
    const uint32_t chunk = limit / 128;
    return chunk == 0 ? 1 : chunk;
}

uint32_t CaptureOutput(char* buffer, uint32_t limit, const CaptureReader& read) {
    if (limit == 0) return 0;
    buffer[0] = '\0';
    const uint32_t chunk = CaptureChunkSize(limit);
    uint32_t total = 0;
    while (total < limit - chunk) {
        uint32_t got = 0;
        const bool ok = read(buffer + total, chunk, got);
        if (!ok) got = 0;
        if (got > chunk) got = chunk;  // a reader that claims more than asked cannot push past the limit
        total += got;
        buffer[total] = '\0';
        if (!ok) break;
    }
    return total;
}

std::string CapturedText(const char* buffer) { return std::string(buffer, std::strlen(buffer)); }

std::string BuildCompilerCommandLine(const std::string& compilerPath, const std::string& source,
                                     bool listing) {
    std::string cmd;
    if (compilerPath.find(' ') != std::string::npos) {
        cmd = '"' + compilerPath + '"';
    } else {
        cmd = compilerPath;
    }
    cmd += " \"";
    cmd += source;
    cmd += '"';
    if (listing) cmd += " obj_list";
    return cmd;
}
