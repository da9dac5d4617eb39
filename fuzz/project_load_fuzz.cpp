// Project files from arbitrary bytes: acceptance and the two lists as read, and a save of
// lists taken from the same bytes over that document, read back after a write-out.
//
// Entries to save are the input's lines without CR, with the blanks and tabs at their ends
// removed (reads trim them) and cut to 300 bytes; empty ones stay, to make gaps. An entry
// enclosed in quotes is expected back without them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "project/project_format.h"

namespace {

std::string Key(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "No.%02d", n);
    return text;
}

void CheckList(const Profile& p, const char* section) {
    const std::vector<std::string> list = ReadProjectList(p, section);
    FUZZ_CHECK(list.size() <= 50);
    for (const std::string& e : list) {
        FUZZ_CHECK(!e.empty());
        FUZZ_CHECK(e.size() <= Profile::kMaxValueBytes);
        FUZZ_CHECK(e.find('\n') == std::string::npos);
    }
    // Every non-empty value of the keys No.01..No.50, in their order. Blanks at the ends of
    // an entry remain only where the file put them inside quotes.
    std::vector<std::string> values;
    for (int n = 1; n <= 50; ++n) {
        std::string v = p.ReadString(section, Key(n), "");
        if (!v.empty()) values.push_back(std::move(v));
    }
    FUZZ_CHECK(list == values);
    // The first and the last key are read like any other.
    const std::string first = p.ReadString(section, Key(1), "");
    if (!first.empty()) FUZZ_CHECK(list.front() == first);
    const std::string last = p.ReadString(section, Key(50), "");
    if (!last.empty()) FUZZ_CHECK(list.back() == last);
}

std::string Entry(std::string_view line) {
    std::string s;
    for (char c : line)
        if (c != '\r') s += c;
    s = std::string(fuzz::TrimBlanks(s));
    if (s.size() > 300) s = std::string(fuzz::TrimBlanks(s.substr(0, 300)));
    return s;
}

std::vector<std::string> Expected(const std::vector<std::string>& entries, bool namesOnly) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < entries.size() && i < 50; ++i) {
        std::string v = entries[i];
        if (namesOnly && !v.empty()) v = std::string(fuzz::TrimBlanks(ExtractFileName(v)));
        v = std::string(fuzz::Unquoted(v));  // as the read gives it back
        if (!v.empty()) out.push_back(v);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Profile p = Profile::Parse(bytes);

    const bool accepted = IsProjectAccepted(p);
    FUZZ_CHECK(accepted == (p.HasKey("QUELMAR_Prj", "LastAccess") &&
                            p.ReadString("QUELMAR_Prj", "LastAccess", "") != "Undefined"));
    CheckList(p, kSrcSection);
    CheckList(p, kEditSection);
    for (int n : {1, 9, 10, 50}) FUZZ_CHECK(EntryKey(n) == Key(n));

    // Lists from the input's lines: the first 60 for the source list, every line in reverse
    // for the other, so both go past 50 entries when the input has enough lines.
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size() && lines.size() < 120) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        lines.push_back(Entry(bytes.substr(pos, end - pos)));
        pos = end + 1;
    }
    const std::vector<std::string> src(lines.begin(), lines.begin() + std::min<std::size_t>(60, lines.size()));
    const std::vector<std::string> edit(lines.rbegin(), lines.rend());
    const bool namesOnly = size > 0 && (data[0] & 1) != 0;

    std::tm when{};
    when.tm_year = 70 + static_cast<int>(size % 200);
    when.tm_mon = static_cast<int>(size % 12);
    when.tm_mday = 1 + static_cast<int>(size % 28);
    when.tm_hour = size > 1 ? data[1] % 24 : 0;
    when.tm_min = size > 2 ? data[2] % 60 : 0;
    when.tm_sec = size > 3 ? data[3] % 60 : 0;
    const std::string lastAccess = FormatLastAccess(when);
    FUZZ_CHECK(lastAccess.size() >= 10 && lastAccess[4] == '/' && lastAccess[7] == '/');
    FUZZ_CHECK((lastAccess.size() == 10) == (when.tm_hour == 0 && when.tm_min == 0 && when.tm_sec == 0));

    Profile saved = p;  // saving over whatever the file held before
    WriteProjectLists(saved, lastAccess, src, edit, namesOnly);
    const Profile back = Profile::Parse(saved.Serialize());
    FUZZ_CHECK(IsProjectAccepted(back));
    FUZZ_CHECK(back.ReadString(kProjectSection, kLastAccessKey, "") == lastAccess);
    FUZZ_CHECK(ReadProjectList(back, kSrcSection) == Expected(src, namesOnly));
    FUZZ_CHECK(ReadProjectList(back, kEditSection) == Expected(edit, namesOnly));
    // Every key is written, empty past the last entry.
    for (const char* section : {kSrcSection, kEditSection})
        for (int n : {1, 2, 49, 50}) FUZZ_CHECK(back.HasKey(section, Key(n)));
    return 0;
}
