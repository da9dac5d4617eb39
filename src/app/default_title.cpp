#include "app/default_title.h"

#include <cstddef>

#include "platform/sjis.h"

namespace {

std::string_view WithoutFolders(std::string_view path) {
    std::size_t nameStart = 0;
    for (std::size_t i = 0; i < path.size();) {
        const std::size_t len = SjisCharLength(path, i);
        if (len == 1 && (path[i] == '\\' || path[i] == '/' || path[i] == ':')) nameStart = i + 1;
        i += len;
    }
    return path.substr(nameStart);
}

}  // namespace

std::string DefaultWindowTitle(std::string_view exeFileName) {
    const std::string_view name = WithoutFolders(exeFileName);
    std::string title;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t len = SjisCharLength(name, i);
        if (len == 2) {
            title.append(name.substr(i, 2));
        } else {
            char c = name[i];
            if (c == '.') break;
            if (i > 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            title += c;
        }
        i += len;
    }
    return title;
}
