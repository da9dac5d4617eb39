#include "output/line_search.h"

#include <algorithm>

int FindWrappedLine(int lineCount, int from, bool forward, const std::function<bool(int line)>& wanted) {
    if (lineCount <= 0) return -1;
    from = std::clamp(from, 0, lineCount - 1);
    const int step = forward ? 1 : lineCount - 1;
    int line = from;
    for (int i = 0; i < lineCount; ++i) {
        line = (line + step) % lineCount;
        if (wanted(line)) return line;
    }
    return -1;
}
