#pragma once
// How one run of an outside program ended.
#include <cstdint>
#include <optional>
#include <string>

struct RunResult {
    // The user stopped the run.
    bool stopped = false;
    // Unknown when the program had not ended shortly after its output did, or never started.
    std::optional<int32_t> exitCode;
    // The system's reason, in code page 932, when the program could not be started; empty
    // when it started.
    std::string startError;
    // From the start to the end of the output, in seconds.
    double seconds = 0;

    bool Started() const { return startError.empty(); }
};
