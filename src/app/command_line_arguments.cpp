#include "app/command_line_arguments.h"

bool MayHoldArguments(std::wstring_view commandLine) {
    std::size_t nameEnd = 0;
    if (!commandLine.empty() && commandLine.front() == L'"') {
        nameEnd = commandLine.find(L'"', 1);
        if (nameEnd == std::wstring_view::npos) return false;
        ++nameEnd;
    } else {
        nameEnd = commandLine.find_first_of(L" \t");
        if (nameEnd == std::wstring_view::npos) return false;
    }
    return commandLine.find_first_not_of(L" \t", nameEnd) != std::wstring_view::npos;
}
