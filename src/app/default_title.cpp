#include "app/default_title.h"

std::string DefaultWindowTitle(std::string_view exeFileName) {
    std::string name(exeFileName.substr(0, exeFileName.find('.')));
    for (std::size_t i = 1; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c >= 'A' && c <= 'Z') name[i] = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}
