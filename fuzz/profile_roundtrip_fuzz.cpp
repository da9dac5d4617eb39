// Profile writes followed by a write-out and a fresh parse: every key reads back the last
// value written to it, and lines that no write touched stay as they were.
//
// Names and values are taken from the fuzz input and then made storable. What the format
// cannot hold, and is therefore left out:
//   - CR and LF anywhere: they end the line;
//   - blanks and tabs at either end of a name or value: reads trim them;
//   - '=' as a character of a key: the first '=' ends the key;
//   - a key that is empty, or starts with '[' (a section header) or ';' (a comment);
//   - a name ending in a lone lead byte: it would swallow the ']' or '=' written after it;
//   - values over 2047 bytes: reads return at most that many;
//   - a value enclosed whole in a matching pair of quotes: reads drop them.
// Section names may hold ']' (the last one closes the header) and may be empty ("[]").
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "platform/profile.h"

namespace {

std::string DropLineBreaks(std::string s) {
    std::string out;
    for (char c : s)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string StorableSection(std::string s) {
    s = std::string(fuzz::TrimBlanks(DropLineBreaks(std::move(s))));
    if (fuzz::EndsInDanglingLead(s)) s += 'x';
    return s;
}

std::string StorableKey(std::string s) {
    s = DropLineBreaks(std::move(s));
    const std::size_t eq = fuzz::FirstWhole(s, '=');
    if (eq != std::string::npos) s.resize(eq);
    s = std::string(fuzz::TrimBlanks(s));
    if (fuzz::EndsInDanglingLead(s)) s += 'x';
    if (s.empty() || s[0] == '[' || s[0] == ';') s = "k" + s;
    return s;
}

std::string StorableValue(std::string s) {
    s = std::string(fuzz::TrimBlanks(DropLineBreaks(std::move(s))));
    if (s.size() > 2047) s = std::string(fuzz::TrimBlanks(s.substr(0, 2047)));
    while (fuzz::EnclosedInQuotes(s)) s = std::string(fuzz::TrimBlanks(s.substr(0, s.size() - 1)));
    return s;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// A document from elsewhere: comments, a key outside every section, blank lines, a line that
// is no key, double-byte names (0x95 0x5C, whose second byte is '\'), blanks around '='.
const char kForeign[] =
    "; written by hand\r\n"
    "GlobalKey=outside\r\n"
    "[Shared]\r\n"
    "  Foreign1 =  keep me  \r\n"
    "\x95\x5C=\x95\x5C\x8E\xA6\r\n"
    "\r\n"
    "not a key line\r\n"
    "[Other]\r\n"
    "Key=value\r\n"
    "Sjis\x83\x5D=\x83\x5D]\r\n"
    "[\x95\x5C]\r\n"
    "Dir=C:\\\x95\x5C\\\r\n";

using Model = std::map<std::pair<std::string, std::string>, std::string>;

struct Written {
    std::string section;
    std::string key;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider fdp(data, size);
    const bool withForeign = fdp.ConsumeBool();

    Profile p = withForeign ? Profile::Parse(kForeign) : Profile();
    Model model;
    std::vector<Written> names;  // spellings used, to read back with
    auto remember = [&](const std::string& s, const std::string& k, const std::string& v) {
        model[{fuzz::FoldName(s), fuzz::FoldName(k)}] = v;
        names.push_back({s, k});
    };
    if (withForeign) {
        remember("Shared", "Foreign1", "keep me");
        remember("Shared", "\x95\x5C", "\x95\x5C\x8E\xA6");
        remember("Other", "Key", "value");
        remember("Other", "Sjis\x83\x5D", "\x83\x5D]");
        remember("\x95\x5C", "Dir", "C:\\\x95\x5C\\");
    }
    const std::vector<std::string> foreignLines = withForeign ? Lines(kForeign) : std::vector<std::string>{};
    std::vector<std::pair<std::string, std::string>> touched;  // folded names written to

    // Small pools of names so that writes meet the same keys again, in either case.
    std::vector<std::string> sections = {"Shared", "Other"};
    std::vector<std::string> keys = {"Key", "Foreign1"};
    for (int i = 0; i < 4; ++i) sections.push_back(StorableSection(fdp.ConsumeRandomLengthString(24)));
    for (int i = 0; i < 6; ++i) keys.push_back(StorableKey(fdp.ConsumeRandomLengthString(24)));

    bool modified = false;
    int steps = 0;
    while (fdp.remaining_bytes() > 0 && steps++ < 80) {
        const uint8_t op = fdp.ConsumeIntegralInRange<uint8_t>(0, 9);
        std::string section = sections[fdp.ConsumeIntegralInRange<std::size_t>(0, sections.size() - 1)];
        std::string key = keys[fdp.ConsumeIntegralInRange<std::size_t>(0, keys.size() - 1)];
        if (fdp.ConsumeBool()) section = fuzz::SwapCase(section);
        if (fdp.ConsumeBool()) key = fuzz::SwapCase(key);
        if (op == 9) {  // write out and read in again in the middle
            p = Profile::Parse(p.Serialize());
            modified = false;
            FUZZ_CHECK(!p.Modified());
            continue;
        }
        std::string value;
        if (op < 6) {
            value = StorableValue(fdp.ConsumeRandomLengthString(64));
            if (op == 5) value = StorableValue(std::string(fdp.ConsumeIntegralInRange<std::size_t>(2000, 2100), 'v') + value);
            p.WriteString(section, key, value);
        } else if (op < 8) {
            const int number = fdp.ConsumeIntegral<int>();
            value = std::to_string(number);
            p.WriteInteger(section, key, number);
        } else {
            const bool flag = fdp.ConsumeBool();
            value = flag ? "1" : "0";
            p.WriteBool(section, key, flag);
        }
        const auto id = std::make_pair(fuzz::FoldName(section), fuzz::FoldName(key));
        const auto found = model.find(id);
        if (found == model.end() || found->second != value) modified = true;
        FUZZ_CHECK(p.Modified() == modified);
        remember(section, key, value);
        touched.push_back(id);
        // Read at once from the document in memory as well.
        FUZZ_CHECK(p.ReadString(section, key, "\x01") == value);
    }

    const std::string out = p.Serialize();
    const Profile back = Profile::Parse(out);
    FUZZ_CHECK(back.Serialize() == out);
    for (const Written& w : names) {
        const std::string& expected = model.at({fuzz::FoldName(w.section), fuzz::FoldName(w.key)});
        for (int variant = 0; variant < 2; ++variant) {
            const std::string s = variant ? fuzz::SwapCase(w.section) : w.section;
            const std::string k = variant ? fuzz::SwapCase(w.key) : w.key;
            FUZZ_CHECK(back.HasKey(s, k));
            FUZZ_CHECK(back.ReadString(s, k, "\x01") == expected);
        }
    }

    // Foreign lines that no write replaced come out unchanged and in their order.
    const std::vector<std::string> outLines = Lines(out);
    std::size_t at = 0;
    std::string currentSection;
    for (const std::string& line : foreignLines) {
        bool replaced = false;
        const std::string_view body = fuzz::TrimBlanks(line);
        if (!body.empty() && body[0] == '[') {
            currentSection = std::string(body.substr(1, body.size() - 2));
        } else {
            const std::size_t eq = fuzz::FirstWhole(line, '=');
            if (eq != std::string::npos && !currentSection.empty()) {
                const auto id = std::make_pair(fuzz::FoldName(currentSection),
                                               fuzz::FoldName(fuzz::TrimBlanks(std::string_view(line).substr(0, eq))));
                for (const auto& t : touched) replaced = replaced || t == id;
            }
        }
        if (replaced) continue;
        while (at < outLines.size() && outLines[at] != line) ++at;
        FUZZ_CHECK(at < outLines.size());
        ++at;
    }
    return 0;
}
