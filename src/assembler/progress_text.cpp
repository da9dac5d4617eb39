#include "assembler/progress_text.h"

#include <cstdio>

std::string ProgressText(int lineNumber) {
    char text[64];
    std::snprintf(text, sizeof text, " %5d 行判定中", lineNumber);
    return text;
}
