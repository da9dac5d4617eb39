#include "output/find_rules.h"

// An empty or reversed range is never handed to the search: it can hold no occurrence, and
// the rich-edit control reads a range whose end lies before its start as a backward search.

long FindDownward(long selStart, long selLength, long textLength, const SearchForward& search) {
    const long start = selLength > 0 ? selStart + 1 : selStart;
    const long length = textLength - start;
    if (start < 0 || length <= 0) return -1;
    const long hit = search(start, length);
    return hit >= start ? hit : -1;
}

long FindUpward(long selStart, const SearchForward& search) {
    long last = -1;
    long from = 0;
    while (from < selStart) {
        const long hit = search(from, selStart - from);
        // A hit outside the range would stall the walk; it counts as none.
        if (hit < from || hit >= selStart) break;
        last = hit;
        from = hit + 1;
    }
    return last;
}
