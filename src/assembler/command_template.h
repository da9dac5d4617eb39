#pragma once
// Command lines from templates that users write: "%X" stands for a path, put in double quotes
// (Quoted) so that blanks in it keep it one argument, and "%%" for a '%'. Texts are code page 932.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/quoted_argument.h"

struct TemplatePlace {
    char letter;                       // the X of %X
    std::optional<std::string> value;  // nothing when there is none to give (no source yet)
    bool quoted = true;                // false for a value that is never a path (a device)
};

struct ExpandedTemplate {
    std::string text;
    char missing = 0;      // the first placeholder used whose value there is none of
    bool tooLong = false;  // the result is longer than the limit
    bool Ok() const { return missing == 0 && !tooLong; }
};

// A '%' before any other character stays as it is.
ExpandedTemplate ExpandCommandTemplate(std::string_view pattern, const std::vector<TemplatePlace>& places,
                                       std::size_t limit);

// The same for a file name: the values go in as they are, without quotes; no limit.
std::string ExpandFileTemplate(std::string_view pattern, const std::vector<TemplatePlace>& places);
