#pragma once
// Stepping from line to line of the output pane: to the next or previous line that a rule
// picks, wrapping round at either end.
#include <functional>

// The first line after from (forward) or before it (backward) among lineCount lines for
// which wanted holds, going round past the last line to the first and the other way; from
// itself comes last. -1 when no line is wanted. from outside 0..lineCount-1 is taken as the
// nearest line.
int FindWrappedLine(int lineCount, int from, bool forward, const std::function<bool(int line)>& wanted);
