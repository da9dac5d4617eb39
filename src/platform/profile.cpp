#include "platform/profile.h"

#include <cstdint>
#include <utility>

#include "platform/app_error.h"
#include "platform/ascii_case.h"
#include "platform/file_io.h"
#include "platform/sjis.h"

namespace {

constexpr std::size_t npos = std::string::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Position of the first (or last) single-byte c in s. The second byte of a double-byte
// character may be '[', '\\' or ']', so the scan steps over whole characters.
std::size_t FindSingle(std::string_view s, char c, bool last) {
    std::size_t found = npos;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = SjisCharLength(s, i);
        if (len == 1 && s[i] == c) {
            found = i;
            if (!last) break;
        }
        i += len;
    }
    return found;
}

// A value enclosed whole in a matching pair of double or single quotes loses them, as the
// system's own reader does: paths with blanks are often stored that way by hand. A lone
// quote, or quotes that do not match, are part of the value.
std::string_view DropEnclosingQuotes(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// Longest prefix of at most max bytes that does not end inside a double-byte character.
std::string_view CutWhole(std::string_view s, std::size_t max) {
    if (s.size() <= max) return s;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t len = SjisCharLength(s, i);
        if (i + len > max) break;
        i += len;
    }
    return s.substr(0, i);
}

bool ParseInteger(std::string_view s, int& out) {
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        std::uint64_t v = 0;
        for (std::size_t i = 2; i < s.size(); ++i) {
            const char c = s[i];
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return false;
            v = v * 16 + static_cast<std::uint64_t>(digit);
            if (v > 0xFFFFFFFFu) return false;
        }
        out = static_cast<int>(static_cast<std::uint32_t>(v));
        return true;
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i == s.size()) return false;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

Profile::Line Profile::Classify(std::string text) {
    Line line;
    line.text = std::move(text);
    const std::string_view t = line.text;
    std::size_t start = 0;
    while (start < t.size() && IsBlank(t[start])) ++start;
    if (start == t.size() || t[start] == ';') return line;
    if (t[start] == '[') {
        const std::string_view rest = t.substr(start + 1);
        const std::size_t close = FindSingle(rest, ']', true);
        if (close != npos) {
            line.kind = Kind::Section;
            line.name = std::string(Trim(rest.substr(0, close)));
        }
        return line;
    }
    const std::size_t eq = FindSingle(t, '=', false);
    if (eq == npos) return line;
    const std::string_view name = Trim(t.substr(start, eq - start));
    if (name.empty()) return line;
    line.kind = Kind::Key;
    line.name = std::string(name);
    line.valueStart = eq + 1;
    return line;
}

Profile Profile::Parse(std::string_view bytes) {
    Profile p;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        const std::size_t next = (end == npos) ? bytes.size() : end + 1;
        if (end == npos) end = bytes.size();
        std::size_t stop = end;
        if (stop > pos && bytes[stop - 1] == '\r') --stop;
        p.lines_.push_back(Classify(std::string(bytes.substr(pos, stop - pos))));
        p.lines_.back().parsedLine = p.parsedLines_++;
        pos = next;
    }
    return p;
}

std::string Profile::Serialize() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += "\r\n";
    }
    return out;
}

std::vector<Profile::WrittenLine> Profile::WrittenLines() const {
    std::vector<WrittenLine> lines;
    lines.reserve(lines_.size());
    for (const Line& line : lines_) lines.push_back({line.text, line.parsedLine});
    return lines;
}

std::size_t Profile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && EqualsIgnoringAsciiCase(lines_[i].name, section)) return i;
    }
    return npos;
}

std::size_t Profile::FindKey(std::size_t sectionLine, std::string_view key) const {
    for (std::size_t i = sectionLine + 1; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section) break;
        if (lines_[i].kind == Kind::Key && EqualsIgnoringAsciiCase(lines_[i].name, key)) return i;
    }
    return npos;
}

const Profile::Line* Profile::FindKeyLine(std::string_view section, std::string_view key) const {
    const std::size_t s = FindSection(section);
    if (s == npos) return nullptr;
    const std::size_t k = FindKey(s, key);
    return k == npos ? nullptr : &lines_[k];
}

bool Profile::HasKey(std::string_view section, std::string_view key) const {
    return FindKeyLine(section, key) != nullptr;
}

std::size_t Profile::ParsedLineOf(std::string_view section, std::string_view key) const {
    const Line* line = FindKeyLine(section, key);
    return line ? line->parsedLine : npos;
}

std::string Profile::ReadString(std::string_view section, std::string_view key,
                                const std::string& def) const {
    const Line* line = FindKeyLine(section, key);
    if (!line) return def;
    const std::string_view value = Trim(std::string_view(line->text).substr(line->valueStart));
    // The quotes go before the cut: the system copies the unquoted value into its buffer.
    return std::string(CutWhole(DropEnclosingQuotes(value), kMaxValueBytes));
}

int Profile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    const Line* line = FindKeyLine(section, key);
    if (!line) return def;
    int value = 0;
    const std::string_view text = Trim(std::string_view(line->text).substr(line->valueStart));
    // The system reads integers through its string read, quotes dropped alike.
    return ParseInteger(CutWhole(DropEnclosingQuotes(text), kMaxValueBytes), value) ? value : def;
}

bool Profile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void Profile::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) {
    const std::string newLine = std::string(key) + "=" + std::string(value);
    const std::size_t s = FindSection(section);
    if (s == npos) {
        // Built piecewise: GCC 12 warns falsely (-Wrestrict) on "[" + std::string(...).
        std::string header;
        header.reserve(section.size() + 2);
        header += '[';
        header += section;
        header += ']';
        lines_.push_back(Classify(header));
        lines_.push_back(Classify(newLine));
        modified_ = true;
        return;
    }
    const std::size_t k = FindKey(s, key);
    if (k != npos) {
        Line& line = lines_[k];
        const std::string_view old = std::string_view(line.text).substr(line.valueStart);
        if (Trim(old) == value) return;
        // The key keeps the spelling it has in the file.
        line = Classify(line.name + "=" + std::string(value));
        modified_ = true;
        return;
    }
    std::size_t insertAt = s + 1;
    for (std::size_t i = s + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
        if (lines_[i].kind == Kind::Key) insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), Classify(newLine));
    modified_ = true;
}

void Profile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void Profile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

IniFile::IniFile(SystemPath path, const Cp932Converter& converter)
    : path_(std::move(path)), converter_(converter) {
    std::string bytes;
    const FileRead read = ReadFileTelling(path_, bytes);
    if (read.outcome == FileRead::Unreadable)
        unreadableNotice_ = ShownPath(path_) + " を読み込めません（" + read.reason + "）";
    readOutcome_ = read.outcome;
    existed_ = read.outcome == FileRead::Read;
    if (!existed_) return;
    encoding_ = DetectTextFileEncoding(bytes);
    profile_ = Profile::Parse(DecodeToCp932(bytes, encoding_, converter_));
    if (encoding_ != TextFileEncoding::Cp932) {
        encodedLines_ = SplitEncodedLines(bytes, encoding_);
        if (encodedLines_.size() == profile_.ParsedLineCount()) {
            for (const Profile::WrittenLine& line : profile_.WrittenLines())
                exactLines_.push_back(EncodeText(line.text, encoding_, converter_) == encodedLines_[line.parsedLine]);
        }
    }
    readBytes_ = std::move(bytes);
}

bool IniFile::HoldsExactly(std::string_view section, std::string_view key) const {
    const std::size_t line = profile_.ParsedLineOf(section, key);
    if (line == std::string::npos) return false;
    if (encoding_ == TextFileEncoding::Cp932) return true;
    // Lines cut otherwise than the text's cannot be told apart: none counts as exact.
    return line < exactLines_.size() && exactLines_[line];
}

void IniFile::MoveTo(SystemPath path) {
    path_ = std::move(path);
    existed_ = false;
    unreadableNotice_.clear();
}

std::string IniFile::EncodedDocument() const {
    // Lines are matched by their place: only when the file's lines and the text's are cut
    // alike (always, but for a decoding that would have cut them otherwise).
    if (encodedLines_.size() != profile_.ParsedLineCount())
        return EncodeFromCp932(profile_.Serialize(), encoding_, converter_);
    std::string out(ByteOrderMark(encoding_));
    const std::string lineEnd = EncodeText("\r\n", encoding_, converter_);
    for (const Profile::WrittenLine& line : profile_.WrittenLines()) {
        out += line.parsedLine < encodedLines_.size() ? encodedLines_[line.parsedLine]
                                                      : EncodeText(line.text, encoding_, converter_);
        out += lineEnd;
    }
    return out;
}

void IniFile::Commit() {
    if (Unreadable()) throw AppError(unreadableNotice_);
    if (existed_ && !profile_.Modified()) return;
    WriteFileAtomic(path_, EncodedDocument());
    existed_ = true;
    profile_.MarkSaved();
}
