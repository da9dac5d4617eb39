#include "firmware/hex_image.h"

#include <algorithm>
#include <map>

std::optional<uint8_t> HexImage::At(uint32_t address) const {
    auto after = std::upper_bound(segments.begin(), segments.end(), address,
                                  [](uint32_t a, const HexSegment& s) { return a < s.address; });
    if (after == segments.begin()) return std::nullopt;
    const HexSegment& s = *(after - 1);
    if (address >= s.End()) return std::nullopt;
    return s.bytes[address - s.address];
}

std::size_t HexImage::ByteCount() const {
    std::size_t count = 0;
    for (const HexSegment& s : segments) count += s.bytes.size();
    return count;
}

void HexImageBuilder::Add(uint32_t address, const uint8_t* bytes, std::size_t count) {
    if (count == 0) return;
    // Records mostly follow one another: extend the last run.
    if (!runs_.empty()) {
        Run& last = runs_.back();
        if (uint64_t{last.address} + last.bytes.size() == address) {
            last.bytes.insert(last.bytes.end(), bytes, bytes + count);
            return;
        }
    }
    runs_.push_back(Run{address, std::vector<uint8_t>(bytes, bytes + count)});
}

HexImage HexImageBuilder::Finish() {
    std::vector<Run> runs = std::move(runs_);
    runs_.clear();
    HexImage image;
    std::vector<std::size_t> order(runs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return runs[a].address < runs[b].address; });
    bool overlap = false;
    for (std::size_t i = 1; i < order.size() && !overlap; ++i) {
        const Run& before = runs[order[i - 1]];
        overlap = uint64_t{before.address} + before.bytes.size() > runs[order[i]].address;
    }
    if (overlap) {
        // Rare (a file that writes a byte twice): replay the runs in file order byte by byte.
        std::map<uint32_t, uint8_t> bytes;
        for (const Run& run : runs)
            for (std::size_t i = 0; i < run.bytes.size(); ++i) bytes[run.address + static_cast<uint32_t>(i)] = run.bytes[i];
        runs.clear();
        order.clear();
        for (const auto& [address, value] : bytes) {
            if (runs.empty() || uint64_t{runs.back().address} + runs.back().bytes.size() != address)
                runs.push_back(Run{address, {}});
            runs.back().bytes.push_back(value);
        }
        for (std::size_t i = 0; i < runs.size(); ++i) order.push_back(i);
    }
    for (std::size_t i : order) {
        Run& run = runs[i];
        if (!image.segments.empty() && image.segments.back().End() == run.address) {
            std::vector<uint8_t>& into = image.segments.back().bytes;
            into.insert(into.end(), run.bytes.begin(), run.bytes.end());
        } else {
            image.segments.push_back(HexSegment{run.address, std::move(run.bytes)});
        }
    }
    return image;
}
