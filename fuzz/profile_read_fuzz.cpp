// Profile documents from arbitrary bytes: parsing never fails, reads answer as a reference
// reader written from the documented rules, and a document written out reads the same.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz_support.h"
#include "platform/profile.h"
#include "settings/settings_format.h"

namespace {

using fuzz::CharLen;

struct RefLine {
    std::string text;
    enum { Other, Section, Key } kind = Other;
    std::string name;
    std::string folded;  // name with ASCII letters in lower case
    std::string value;  // keys: the text after the first '=' as written
};

std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        pos = next;
    }
    return lines;
}

RefLine ClassifyLine(const std::string& text) {
    RefLine r;
    r.text = text;
    const std::string_view t = text;
    const std::string_view body = fuzz::TrimBlanks(t);
    if (body.empty() || body.front() == ';') return r;
    if (body.front() == '[') {
        const std::size_t open = t.find('[');
        const std::string_view rest = t.substr(open + 1);
        const std::size_t close = fuzz::LastWhole(rest, ']');
        if (close != std::string_view::npos) {
            r.kind = RefLine::Section;
            r.name = std::string(fuzz::TrimBlanks(rest.substr(0, close)));
            r.folded = fuzz::FoldName(r.name);
        }
        return r;
    }
    const std::size_t eq = fuzz::FirstWhole(t, '=');
    if (eq == std::string_view::npos) return r;
    const std::string_view name = fuzz::TrimBlanks(t.substr(0, eq));
    if (name.empty()) return r;
    r.kind = RefLine::Key;
    r.name = std::string(name);
    r.folded = fuzz::FoldName(name);
    r.value = std::string(t.substr(eq + 1));
    return r;
}

std::optional<std::string> RefLookup(const std::vector<RefLine>& doc, std::string_view section,
                                     std::string_view key) {
    const std::string s = fuzz::FoldName(section);
    const std::string k = fuzz::FoldName(key);
    std::size_t i = 0;
    while (i < doc.size() && !(doc[i].kind == RefLine::Section && doc[i].folded == s)) ++i;
    if (i == doc.size()) return std::nullopt;
    for (++i; i < doc.size() && doc[i].kind != RefLine::Section; ++i)
        if (doc[i].kind == RefLine::Key && doc[i].folded == k) return doc[i].value;
    return std::nullopt;
}

// At most 2047 bytes, never half of a double-byte character.
std::string CutTo2047(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && i + CharLen(s, i) <= 2047) i += CharLen(s, i);
    return std::string(s.substr(0, i));
}

std::optional<int> RefInteger(std::string_view s) {
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        const std::string_view digits = s.substr(2);
        uint32_t v = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
        if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
        return static_cast<int>(v);
    }
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || s[0] < '0' || s[0] > '9') return std::nullopt;
    int64_t v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
}

void CheckReads(const Profile& p, const Profile& again, const std::vector<RefLine>& doc,
                const std::string& section, const std::string& key) {
    const std::string def = "\x01" "default";
    const std::optional<std::string> raw = RefLookup(doc, section, key);
    FUZZ_CHECK(p.HasKey(section, key) == raw.has_value());
    const std::string value = p.ReadString(section, key, def);
    // Blanks are trimmed, then enclosing quotes dropped, then the value is cut.
    const std::string read = raw ? CutTo2047(fuzz::Unquoted(fuzz::TrimBlanks(*raw))) : std::string();
    const std::optional<int> number = raw ? RefInteger(read) : std::nullopt;
    if (!raw) {
        FUZZ_CHECK(value == def);
    } else {
        FUZZ_CHECK(value.size() <= Profile::kMaxValueBytes);
        FUZZ_CHECK(value == read);
    }
    const int integer = p.ReadInteger(section, key, 7);
    FUZZ_CHECK(integer == (number ? *number : 7));
    if (!number) FUZZ_CHECK(p.ReadInteger(section, key, -9) == -9);
    FUZZ_CHECK(p.ReadBool(section, key, false) == (number ? *number != 0 : false));
    // The document written out and parsed again answers the same.
    FUZZ_CHECK(again.ReadString(section, key, def) == value);
    FUZZ_CHECK(again.ReadInteger(section, key, 7) == integer);
}

// A value longer than 2047 bytes is cut where the limit falls, which may leave blanks at the
// end of what is read; written back, those blanks are trimmed by the next read. A value read
// from inside quotes may itself be enclosed in quotes, which the next read drops in turn.
bool SameText(const std::string& first, const std::string& second) {
    return second == fuzz::Unquoted(fuzz::TrimBlanks(first));
}

// Read back, a value loses its blanks and enclosing quotes once more; one left empty is no
// recent project at all.
bool SameRecentProjects(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    std::vector<std::string> expected;
    for (const std::string& file : first) {
        const std::string_view again = fuzz::Unquoted(fuzz::TrimBlanks(file));
        if (!again.empty()) expected.emplace_back(again);
    }
    return expected == second;
}

bool SameSettings(const Settings& a, const Settings& b) {
    return a.windowTop == b.windowTop && a.windowLeft == b.windowLeft && a.windowWidth == b.windowWidth && a.windowHeight == b.windowHeight &&
           a.sourceListHeight == b.sourceListHeight && a.fileColumnWidth == b.fileColumnWidth && a.paneBackColor == b.paneBackColor &&
           SameText(a.paneFont.face, b.paneFont.face) && a.paneFont.color == b.paneFont.color &&
           a.paneFont.sizePoints == b.paneFont.sizePoints && a.paneFont.bold == b.paneFont.bold && a.paneFont.italic == b.paneFont.italic &&
           a.paneFont.underline == b.paneFont.underline && a.paneFont.strikeOut == b.paneFont.strikeOut && a.listFontSize == b.listFontSize &&
           SameText(a.assemblerPath, b.assemblerPath) && SameText(a.editorPath, b.editorPath) &&
           SameText(a.editorArgs, b.editorArgs) && a.hidemaruLineNumbers == b.hidemaruLineNumbers &&
           a.quoteWholeEditorArgs == b.quoteWholeEditorArgs && a.renameObjToHex == b.renameObjToHex && a.echoAssemblerCommand == b.echoAssemblerCommand &&
           a.listFileNamesOnly == b.listFileNamesOnly && SameText(a.projectFile, b.projectFile) &&
           SameRecentProjects(a.recentProjects, b.recentProjects);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Profile p = Profile::Parse(bytes);
    FUZZ_CHECK(!p.Modified());

    std::vector<RefLine> doc;
    std::string expectedOut;
    for (const std::string& line : SplitLines(bytes)) {
        doc.push_back(ClassifyLine(line));
        expectedOut += line;
        expectedOut += "\r\n";
    }
    const std::string out = p.Serialize();
    FUZZ_CHECK(out == expectedOut);
    const Profile again = Profile::Parse(out);
    FUZZ_CHECK(again.Serialize() == out);

    // Probe with the names that the document holds, in their own and in swapped case.
    std::vector<std::pair<std::string, std::string>> probes = {{"Setting", "CompilerPath"},
                                                               {"", ""}};
    std::string currentSection;
    for (const RefLine& l : doc) {
        if (probes.size() >= 17) break;
        if (l.kind == RefLine::Section) currentSection = l.name;
        if (l.kind == RefLine::Key) {
            probes.emplace_back(currentSection, l.name);
            probes.emplace_back(fuzz::SwapCase(currentSection), fuzz::SwapCase(l.name));
            probes.emplace_back(currentSection, l.name + "x");
        }
    }
    for (const auto& [section, key] : probes) CheckReads(p, again, doc, section, key);

    // The settings read from any document are written back and read again unchanged.
    const Settings first = ReadSettings(p);
    Profile written = p;
    WriteSettings(written, first);
    const Settings second = ReadSettings(Profile::Parse(written.Serialize()));
    FUZZ_CHECK(SameSettings(first, second));
    return 0;
}
