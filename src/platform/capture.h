#pragma once
// The read loop that collects a child's output into a fixed buffer, apart from the pipe it
// reads from, so that its arithmetic can be tested natively.
#include <cstdint>
#include <functional>
#include <string_view>

// The most output a run hands over: 2 MiB, the terminating NUL included.
inline constexpr uint32_t kCaptureLimit = 2097152;

// Bytes asked for by each read of the capture loop: limit / 128, but at least 1.
uint32_t CaptureChunkSize(uint32_t limit);

// Reader for CaptureOutput: reads at most `want` bytes into dst, sets `got` and returns
// false when the read failed (as a rule the broken pipe once the child is done).
using CaptureReader = std::function<bool(char* dst, uint32_t want, uint32_t& got)>;

// Collects output into buffer (at least `limit` bytes) until a read fails or fewer than one
// chunk of room is left short of the limit. The collected bytes and a terminating NUL always
// fit in `limit` bytes. Returns the number of bytes collected. A limit of 0 writes nothing.
uint32_t CaptureOutput(char* buffer, uint32_t limit, const CaptureReader& read);

// The captured text as shown: the bytes up to the first NUL.
std::string_view CapturedText(std::string_view captured);
