#include "platform/file_filter.h"

#include <cstddef>
#include <string>

#include "platform/ascii_case.h"
#include "platform/paths.h"

namespace {

bool SameCharacter(std::string_view a, std::size_t at, std::string_view b, std::size_t bt, std::size_t length) {
    return EqualsIgnoringAsciiCase(a.substr(at, length), b.substr(bt, length));
}

bool Matches(std::string_view name, std::size_t n, std::string_view mask, std::size_t m) {
    while (m < mask.size()) {
        if (mask[m] == '*') {
            // The rest of the mask against every tail of the name, on whole characters.
            for (std::size_t tail = n;; tail += SjisCharLength(name, tail)) {
                if (Matches(name, tail, mask, m + 1)) return true;
                if (tail >= name.size()) return false;
            }
        }
        if (n >= name.size()) return false;
        const std::size_t length = SjisCharLength(name, n);
        if (mask[m] == '?') {
            n += length;
            ++m;
            continue;
        }
        if (SjisCharLength(mask, m) != length || m + length > mask.size() || !SameCharacter(name, n, mask, m, length))
            return false;
        n += length;
        m += length;
    }
    return n == name.size();
}

}  // namespace

bool MatchesFileMasks(std::string_view name, std::string_view masks) {
    while (true) {
        const std::size_t end = masks.find(';');
        std::string_view mask = masks.substr(0, end);
        while (!mask.empty() && mask.front() == ' ') mask.remove_prefix(1);
        while (!mask.empty() && mask.back() == ' ') mask.remove_suffix(1);
        // "*.*" is every file, also one without a dot, as Windows reads it.
        if (mask == "*.*" || (!mask.empty() && Matches(name, 0, mask, 0))) return true;
        if (end == std::string_view::npos) return false;
        masks.remove_prefix(end + 1);
    }
}

int FilterIndexShowing(std::string_view filter, std::string_view path, int fallback) {
    const std::string name = ExtractFileName(path);
    if (name.empty()) return fallback;
    int index = 1;
    while (!filter.empty()) {
        const std::size_t descriptionEnd = filter.find('|');
        if (descriptionEnd == std::string_view::npos) break;
        filter.remove_prefix(descriptionEnd + 1);
        const std::size_t masksEnd = filter.find('|');
        if (MatchesFileMasks(name, filter.substr(0, masksEnd))) return index;
        if (masksEnd == std::string_view::npos) break;
        filter.remove_prefix(masksEnd + 1);
        ++index;
    }
    return fallback;
}
