// The Intel HEX reader on arbitrary text: it never crashes; a damaged file names a line of
// the file (or the one after its last, for a missing end record) and a reason; a good file's
// image is sorted, separate runs, and written back as HEX it reads back to the same bytes.
// The memory and configuration checks run over every good image of a 14-bit and a PIC18
// device as well.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "firmware/config_words.h"
#include "firmware/intel_hex.h"
#include "firmware/memory_summary.h"
#include "firmware/memory_use.h"
#include "fuzz_support.h"
#include "hex_writer.h"

namespace {

bool SameSegments(const HexImage& a, const HexImage& b) {
    if (a.segments.size() != b.segments.size()) return false;
    for (std::size_t i = 0; i < a.segments.size(); ++i)
        if (a.segments[i].address != b.segments[i].address || a.segments[i].bytes != b.segments[i].bytes) return false;
    return true;
}

void CheckWithDevice(const HexImage& image, const char* name) {
    const auto device = FindDevice(name);
    FUZZ_CHECK(device.has_value());
    const MemoryUse use = CountMemoryUse(image, *device);
    FUZZ_CHECK(use.programUsed <= use.programSize);
    FUZZ_CHECK(use.eepromUsed <= use.eepromSize);
    const auto outside = FirstAddressOutside(image, *device);
    if (outside) FUZZ_CHECK(!OutsideAddressText(*device, *outside).empty());
    const ConfigReading reading = ReadConfiguration(image, *device);
    for (const ConfigWordReading& word : reading.words) FUZZ_CHECK(!ConfigWordText(word).empty());
    ConfigWarnings(reading, false);
    FUZZ_CHECK(!MemorySummaryText(device, image, {}).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = ReadIntelHex(text);
    if (const HexError* error = std::get_if<HexError>(&result)) {
        std::size_t lines = 1;
        for (char c : text) lines += c == '\n';
        FUZZ_CHECK(error->line >= 1 && error->line <= lines + 1);
        FUZZ_CHECK(!error->reason.empty());
        return 0;
    }
    const HexImage& image = std::get<HexImage>(result);
    for (std::size_t i = 0; i < image.segments.size(); ++i) {
        FUZZ_CHECK(!image.segments[i].bytes.empty());
        FUZZ_CHECK(image.segments[i].End() <= (uint64_t{1} << 32));
        if (i > 0) FUZZ_CHECK(image.segments[i - 1].End() < image.segments[i].address);
    }
    const auto again = ReadIntelHex(WriteIntelHex(image));
    FUZZ_CHECK(std::holds_alternative<HexImage>(again));
    FUZZ_CHECK(SameSegments(std::get<HexImage>(again), image));
    CheckWithDevice(image, "PIC16F84A");
    CheckWithDevice(image, "PIC18F452");
    return 0;
}
