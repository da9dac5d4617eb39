#include "platform/quoted_argument.h"

#include "platform/sjis.h"

std::string Quoted(std::string_view path) {
    std::size_t trailingBackslashes = 0;
    for (std::size_t i = 0; i < path.size(); i += SjisCharLength(path, i))
        trailingBackslashes = path[i] == '\\' && SjisCharLength(path, i) == 1 ? trailingBackslashes + 1 : 0;
    std::string out = "\"";
    out += path;
    out.append(trailingBackslashes, '\\');
    out += '"';
    return out;
}
