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
    // Output read past the capture's limit and not handed over, in bytes.
    uint64_t outputNotShown = 0;
    // The system's reason when a read of the output failed before its end; empty when the
    // output ended (or was stopped) as it should.
    std::string readError;

    bool Started() const { return startError.empty(); }
};
