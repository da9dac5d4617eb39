#include "platform/menu_caption.h"

std::string NumberedMenuCaption(int number, std::string_view text) {
    // Built piecewise: GCC 12 warns falsely (-Wrestrict) on "&" + std::to_string(...).
    std::string caption(1, '&');
    caption += std::to_string(number);
    caption += ' ';
    // '&' is a single-byte character and never the second byte of a double-byte one.
    for (char c : text) {
        caption += c;
        if (c == '&') caption += '&';
    }
    return caption;
}
