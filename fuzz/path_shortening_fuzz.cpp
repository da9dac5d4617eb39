// Path shortening for the file lists, and the list rules that go with it.
//
// Input: two bytes of width (signed, little end first), a flag byte, then the path.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "filelists/list_rules.h"
#include "filelists/path_ellipsis.h"
#include "fuzz_support.h"
#include "platform/paths.h"
#include "project/entry_list.h"

namespace {

using fuzz::CharLen;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::vector<std::string> SplitBackslashes(std::string_view s) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < s.size(); i += CharLen(s, i)) {
        if (CharLen(s, i) == 1 && s[i] == '\\') parts.emplace_back();
        else parts.back().append(s.substr(i, CharLen(s, i)));
    }
    return parts;
}

struct Pieces {
    std::string root;
    std::vector<std::string> folders;
    std::string name;
};

// Root, folders and name as the shortening documents them: a drive ("C:" with its '\' when
// one follows), a leading '\', or "\\server\share\" (never taking the name itself).
Pieces Take(std::string_view path) {
    Pieces p;
    if (path.size() >= 2 && IsLetter(path[0]) && path[1] == ':') {
        p.root = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    std::vector<std::string> parts = SplitBackslashes(path);
    p.name = parts.back();
    parts.pop_back();
    std::size_t next = 0;
    if (!parts.empty() && parts[0].empty()) {
        if (p.root.empty() && parts.size() >= 2 && parts[1].empty()) {
            p.root = "\\\\";
            next = 2;
            std::vector<std::string> taken;
            while (taken.size() < 2 && next < parts.size()) taken.push_back(parts[next++]);
            for (std::size_t i = 0; i < taken.size(); ++i) p.root += taken[i] + "\\";
        } else {
            p.root += "\\";
            next = 1;
        }
    }
    p.folders.assign(parts.begin() + static_cast<std::ptrdiff_t>(next), parts.end());
    return p;
}

std::vector<std::string> Forms(const std::string& path) {
    std::vector<std::string> forms = {path};
    const Pieces p = Take(path);
    if (p.name.empty()) return forms;
    for (std::size_t gone = 1; gone <= p.folders.size(); ++gone) {
        std::string form = p.root + "...";
        for (std::size_t i = gone; i < p.folders.size(); ++i) form += "\\" + p.folders[i];
        forms.push_back(form + "\\" + p.name);
    }
    if (!p.root.empty() && !p.folders.empty()) forms.push_back("...\\" + p.name);
    if (forms.back() != p.name) forms.push_back(p.name);
    return forms;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

void CheckShortening(const std::string& path, int width,
                     const std::function<int(const std::string&)>& measure, bool bytes) {
    const std::string result = ShortenPath(path, width, measure);
    const Pieces p = Take(path);

    FUZZ_CHECK(EndsWith(result, p.name));
    if (result != path) FUZZ_CHECK(measure(path) > width);

    // One of the documented forms: the path, the bare name, or something kept in front of
    // "...\" and a tail of the path that starts after a whole '\'.
    if (result != path && result != p.name) {
        std::string front;
        if (!p.root.empty() && result.rfind(p.root + "...\\", 0) == 0) front = p.root;
        else FUZZ_CHECK(result.rfind("...\\", 0) == 0);
        const std::string tail = result.substr(front.size() + 4);
        FUZZ_CHECK(path.compare(0, front.size(), front) == 0);
        FUZZ_CHECK(EndsWith(path, "\\" + tail));
        FUZZ_CHECK(!fuzz::EndsInDanglingLead(path.substr(0, path.size() - tail.size() - 1)));
    }

    const std::vector<std::string> forms = Forms(path);
    std::string expected = forms.back();
    for (std::size_t i = 0; i + 1 < forms.size(); ++i) {
        if (measure(forms[i]) <= width) {
            expected = forms[i];
            break;
        }
    }
    FUZZ_CHECK(result == expected);
    if (bytes && static_cast<int>(result.size()) > width) FUZZ_CHECK(result == forms.back());

    FUZZ_CHECK(DisplayedEntryText(path, false, width, measure) == result);
    FUZZ_CHECK(DisplayedEntryText(path, true, width, measure) == ExtractFileName(path));
}

void CheckListRules(const std::string& path, uint8_t flags) {
    const std::string other = fuzz::SwapCase(path);
    FUZZ_CHECK(SameEntry(path, path));
    FUZZ_CHECK(SameEntry(path, other));
    FUZZ_CHECK(SameEntry(other, path));
    // Changing one byte makes a different entry unless only an ASCII letter's case changed.
    if (!path.empty()) {
        std::string changed = path;
        const std::size_t at = flags % path.size();
        changed[at] = static_cast<char>(changed[at] ^ (1 + (flags >> 4)));
        FUZZ_CHECK(SameEntry(path, changed) == SameEntry(changed, path));
        FUZZ_CHECK(SameEntry(path, changed) == (fuzz::FoldEntry(path) == fuzz::FoldEntry(changed)));
    }
    const std::vector<std::string> items = {"a", path, other, "b"};
    FUZZ_CHECK(FindEntry(items, other) == (SameEntry("a", other) ? 0 : 1));

    std::vector<std::string> swapped = items;
    const int source = static_cast<int>(flags % 6) - 1;
    const int target = static_cast<int>((flags >> 3) % 6) - 1;
    const bool moved = ExchangeEntries(swapped, source, target);
    const bool valid = source >= 0 && target >= 0 && source < 4 && target < 4;
    FUZZ_CHECK(moved == (valid && source != target));
    if (moved) {
        FUZZ_CHECK(swapped[static_cast<std::size_t>(source)] == items[static_cast<std::size_t>(target)]);
        FUZZ_CHECK(swapped[static_cast<std::size_t>(target)] == items[static_cast<std::size_t>(source)]);
    } else {
        FUZZ_CHECK(swapped == items);
    }
    const int index = static_cast<int>(flags) - 128;
    FUZZ_CHECK(EntryBackgroundColor(index) == EntryBackgroundColor(index + 3));
    FUZZ_CHECK(EntryBackgroundColor(index) == EntryBackgroundColor(((index % 3) + 3) % 3));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int width = static_cast<int16_t>(data[0] | (data[1] << 8));
    const uint8_t flags = data[2];
    const std::string path(reinterpret_cast<const char*>(data + 3), size - 3);

    const auto bytes = [](const std::string& s) { return static_cast<int>(s.size()); };
    CheckShortening(path, width, bytes, true);
    // A width that does not grow with the text: the first form that fits still wins.
    const auto odd = [](const std::string& s) {
        unsigned h = 2166136261u;
        for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return static_cast<int>(h % 64);
    };
    CheckShortening(path, width % 64, odd, false);
    CheckListRules(path, flags);
    return 0;
}
