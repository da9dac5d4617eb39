#pragma once
// The bytes a .hex file puts in memory, by byte address: sorted, separate runs of contiguous
// bytes, so that a full 128 KiB image is a handful of vectors rather than a node per byte.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct HexSegment {
    uint32_t address = 0;  // of bytes[0]
    std::vector<uint8_t> bytes;

    uint64_t End() const { return uint64_t{address} + bytes.size(); }  // one past the last byte
};

struct HexImage {
    // Sorted by address; neither overlapping nor touching (touching runs are one segment).
    std::vector<HexSegment> segments;

    std::optional<uint8_t> At(uint32_t address) const;
    std::size_t ByteCount() const;
    bool Empty() const { return segments.empty(); }
};

// Builds an image from runs given in file order; where runs overlap, the later one's bytes hold.
class HexImageBuilder {
public:
    void Add(uint32_t address, const uint8_t* bytes, std::size_t count);
    HexImage Finish();

private:
    struct Run {
        uint32_t address;
        std::vector<uint8_t> bytes;
    };
    std::vector<Run> runs_;
};
