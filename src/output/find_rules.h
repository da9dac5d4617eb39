#pragma once
// The find dialog's two directions, on top of the output pane's forward-only text search.
#include <functional>

// The pane's search with the dialog's text and options already bound: returns the position of
// the first occurrence lying wholly inside [start, start + length), or a negative value.
using SearchForward = std::function<long(long start, long length)>;

// Down: from the selection start, one further on when something is selected so that a
// repeated search moves on (overlapping occurrences included), to the end of the text.
// Returns the hit or -1.
long FindDownward(long selStart, long selLength, long textLength, const SearchForward& search);

// Up: the last occurrence lying wholly before the selection start, found by repeating the
// forward search from just after each hit. Returns the hit or -1; no search at position 0.
long FindUpward(long selStart, const SearchForward& search);
