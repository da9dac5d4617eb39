#include "platform/capture.h"

uint32_t CaptureChunkSize(uint32_t limit) {
    const uint32_t chunk = limit / 128;
    return chunk == 0 ? 1 : chunk;
}

uint32_t CaptureOutput(char* buffer, uint32_t limit, const CaptureReader& read) {
    if (limit == 0) return 0;
    buffer[0] = '\0';
    const uint32_t chunk = CaptureChunkSize(limit);
    uint32_t total = 0;
    while (total < limit - chunk) {
        uint32_t got = 0;
        const bool ok = read(buffer + total, chunk, got);
        if (!ok) got = 0;
        if (got > chunk) got = chunk;  // a reader that claims more than asked cannot push past the limit
        total += got;
        buffer[total] = '\0';
        if (!ok) break;
    }
    return total;
}

std::string_view CapturedText(std::string_view captured) { return captured.substr(0, captured.find('\0')); }
