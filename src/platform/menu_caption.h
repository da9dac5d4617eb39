#pragma once
// Captions of menu items that the menu numbers (recent projects, tools). Texts are code page 932.
#include <string>
#include <string_view>

// "&<number> <text>"; an ampersand of text is doubled so that the menu shows it instead of
// taking it for an access key.
std::string NumberedMenuCaption(int number, std::string_view text);
