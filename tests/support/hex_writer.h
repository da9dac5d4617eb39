#pragma once
// An image written back as Intel HEX, the way the assemblers write it: 16 data bytes a record,
// an extended linear address record before the first record of every 64 KiB, LF line ends and
// the end-of-file record. For the tests, the fuzz target and the benchmark; the program only reads.
#include <cstdint>
#include <cstdio>
#include <string>

#include "firmware/hex_image.h"

inline std::string HexRecord(unsigned type, uint32_t offset, const uint8_t* data, std::size_t count) {
    char field[16];
    std::string line = ":";
    unsigned sum = static_cast<unsigned>(count) + ((offset >> 8) & 0xFF) + (offset & 0xFF) + type;
    std::snprintf(field, sizeof field, "%02X%04X%02X", static_cast<unsigned>(count), offset & 0xFFFFu, type);
    line += field;
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(field, sizeof field, "%02X", data[i]);
        line += field;
        sum += data[i];
    }
    std::snprintf(field, sizeof field, "%02X\n", (0x100u - (sum & 0xFFu)) & 0xFFu);
    return line + field;
}

inline std::string WriteIntelHex(const HexImage& image) {
    std::string text;
    uint32_t upper = 0;
    for (const HexSegment& s : image.segments) {
        std::size_t i = 0;
        while (i < s.bytes.size()) {
            const uint32_t address = s.address + static_cast<uint32_t>(i);
            if (address >> 16 != upper || text.empty()) {
                upper = address >> 16;
                const uint8_t word[2] = {static_cast<uint8_t>(upper >> 8), static_cast<uint8_t>(upper)};
                text += HexRecord(0x04, 0, word, 2);
            }
            // Up to 16 bytes, never across a 64 KiB boundary.
            std::size_t count = s.bytes.size() - i;
            if (count > 16) count = 16;
            const uint32_t room = 0x10000u - (address & 0xFFFFu);
            if (count > room) count = room;
            text += HexRecord(0x00, address & 0xFFFFu, s.bytes.data() + i, count);
            i += count;
        }
    }
    return text + ":00000001FF\n";
}
