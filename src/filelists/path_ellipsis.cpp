#include "filelists/path_ellipsis.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/sjis.h"

// Roots that are kept while the folders go, and dropped after the last folder:
//   "C:\a\f.asm"              root "C:\"                   (drive)
//   "C:a\f.asm"               root "C:"                    (drive-relative)
//   "\\server\share\a\f.asm"  root "\\server\share\"       (network name, taken as a drive)
//   "\a\f.asm"                root "\"
//   "a\b\f.asm"               no root: "...\b\f.asm", "...\f.asm", "f.asm"
// A path without folders goes from the whole text straight to the bare name ("C:\f.asm",
// then "f.asm"): "...\f.asm" would hide nothing and be no narrower. A bare name, and a
// path that ends in '\' (no file name to fall back on), are returned as they are.

namespace {

constexpr std::string_view kEllipsis = "...";

struct SplitPath {
    std::string root;
    std::vector<std::string> folders;
    std::string name;
};

// The path cut at each whole-character backslash; a 0x5C second byte stays in its part.
std::vector<std::string> SplitAtBackslashes(std::string_view s) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < s.size();) {
        if (SjisCharLength(s, i) == 2) {
            parts.back().append(s.substr(i, 2));
            i += 2;
        } else if (s[i] == '\\') {
            parts.emplace_back();
            ++i;
        } else {
            parts.back().push_back(s[i]);
            ++i;
        }
    }
    return parts;
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

SplitPath Split(std::string_view path) {
    SplitPath result;
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') {
        result.root.assign(path.substr(0, 2));
        path.remove_prefix(2);
    }
    std::vector<std::string> parts = SplitAtBackslashes(path);
    std::size_t first = 0;
    if (parts.size() > 1 && parts[0].empty()) {
        // Leading backslash: a rooted path, or a network name when two open it.
        if (result.root.empty() && parts.size() > 2 && parts[1].empty()) {
            result.root = "\\\\";
            first = 2;
            // Server and share belong to the root, but never the file name itself.
            for (int taken = 0; taken < 2 && first + 1 < parts.size(); ++taken, ++first) {
                if (taken > 0) result.root += '\\';
                result.root += parts[first];
            }
            if (first > 2) result.root += '\\';
        } else {
            result.root += '\\';
            first = 1;
        }
    }
    result.name = parts.back();
    for (std::size_t i = first; i + 1 < parts.size(); ++i) result.folders.push_back(parts[i]);
    return result;
}

// Every form from the whole path to the bare name, widest first.
std::vector<std::string> Forms(const std::string& path) {
    std::vector<std::string> forms{path};
    const SplitPath p = Split(path);
    if (p.name.empty()) return forms;
    for (std::size_t gone = 1; gone <= p.folders.size(); ++gone) {
        std::string form = p.root;
        form += kEllipsis;
        for (std::size_t i = gone; i < p.folders.size(); ++i) {
            form += '\\';
            form += p.folders[i];
        }
        form += '\\';
        form += p.name;
        forms.push_back(std::move(form));
    }
    if (!p.folders.empty() && !p.root.empty()) {
        std::string form(kEllipsis);
        form += '\\';
        form += p.name;
        forms.push_back(std::move(form));
    }
    if (forms.back() != p.name) forms.push_back(p.name);
    return forms;
}

}  // namespace

std::string ShortenPath(const std::string& path, int maxWidth,
                        const std::function<int(const std::string&)>& measure) {
    const std::vector<std::string> forms = Forms(path);
    for (std::size_t i = 0; i + 1 < forms.size(); ++i)
        if (measure(forms[i]) <= maxWidth) return forms[i];
    return forms.back();
}
