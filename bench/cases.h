#pragma once
// Which of the benchmarks' cases run: QUELMAR_BENCH_CASES holds their letters (a-e, s for
// the start-up, h for the firmware checks), e.g. "a" or "cs"; unset or empty, all of them.
// What one times while working on one case.
#include <cstdlib>
#include <cstring>

inline bool CaseWanted(char letter) {
    const char* wanted = std::getenv("QUELMAR_BENCH_CASES");
    return wanted == nullptr || *wanted == '\0' || std::strchr(wanted, letter) != nullptr;
}
