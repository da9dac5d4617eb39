#pragma once
// The memory summary that XC8 and pic-as print at the end of a build:
//     Program space        used    18h (    24) of   400h words   (  2.3%)
//     Data space           used     5h (     5) of    44h bytes   (  7.4%)
//     EEPROM space         used     0h (     0) of    40h bytes   (  0.0%)
// Only these figures are read; the RAM a build takes is known only from them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SpaceUse {
    uint64_t used = 0;
    uint64_t size = 0;
    bool words = false;  // counted in words, else in bytes
};

struct ToolchainMemory {
    std::optional<SpaceUse> program;
    std::optional<SpaceUse> data;  // RAM
    std::optional<SpaceUse> eeprom;
};

// Takes the figure of one output line when it is such a summary line; other lines change nothing.
void ReadToolchainMemoryLine(std::string_view line, ToolchainMemory& into);

// The figures of a whole output, its lines as the build log holds them; the last of each holds.
ToolchainMemory ReadToolchainMemory(const std::vector<std::string>& lines);
