#include "firmware/intel_hex.h"

#include <cstdint>
#include <cstdio>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string ByteText(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
    return text;
}

// One record's bytes (length, address, type, data, checksum) decoded from its digits.
struct Record {
    uint8_t bytes[5 + 255];
    std::size_t count = 0;

    unsigned Length() const { return bytes[0]; }
    unsigned Offset() const { return (unsigned{bytes[1]} << 8) | bytes[2]; }
    unsigned Type() const { return bytes[3]; }
    const uint8_t* Data() const { return bytes + 4; }
    unsigned Word() const { return (unsigned{bytes[4]} << 8) | bytes[5]; }
};

// The reason a line is no well-formed record, or empty when it is one (then into holds it).
std::string DecodeRecord(std::string_view line, Record& into) {
    if (line[0] != ':') return "行が「:」で始まっていません";
    const std::string_view digits = line.substr(1);
    for (char c : digits)
        if (HexDigit(c) < 0) return "16 進数でない文字があります";
    if (digits.size() % 2 != 0) return "16 進数の桁数が奇数です";
    const std::size_t count = digits.size() / 2;
    if (count < 5) return "レコードが短すぎます";
    if (count > sizeof into.bytes) return "レコードが長すぎます";
    uint8_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        into.bytes[i] = static_cast<uint8_t>(HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]));
        sum = static_cast<uint8_t>(sum + into.bytes[i]);
    }
    into.count = count;
    if (count != into.Length() + 5u)
        return "データの長さ " + std::to_string(into.Length()) + " バイトとレコードの長さが合いません";
    if (sum != 0) {
        const unsigned expected = (0x100u - static_cast<uint8_t>(sum - into.bytes[count - 1])) & 0xFFu;
        return "チェックサムが合いません（" + ByteText(expected) + " のはずが " + ByteText(into.bytes[count - 1]) + "）";
    }
    return {};
}

}  // namespace

std::variant<HexImage, HexError> ReadIntelHex(std::string_view text) {
    HexImageBuilder builder;
    uint32_t base = 0;       // from the last 02 or 04 record
    bool segmented = false;  // 02: offsets wrap within the 64 KiB above the base
    bool ended = false;
    std::size_t lineNumber = 0;
    std::size_t at = 0;
    Record record;
    auto fail = [&](std::string reason) -> std::variant<HexImage, HexError> {
        return HexError{lineNumber, std::move(reason)};
    };
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty()) continue;
        if (ended) return fail("終了レコードの後に行があります");
        const std::string reason = DecodeRecord(line, record);
        if (!reason.empty()) return fail(reason);
        switch (record.Type()) {
        case 0x00: {
            const unsigned offset = record.Offset();
            const unsigned length = record.Length();
            // A segment's offset wraps at 64 KiB, a linear address at 4 GiB; only a wrap splits a record.
            const uint64_t room = segmented ? 0x10000u - offset : (uint64_t{1} << 32) - (uint64_t{base} + offset);
            const unsigned first = length < room ? length : static_cast<unsigned>(room);
            builder.Add(base + offset, record.Data(), first);
            builder.Add(segmented ? base : 0, record.Data() + first, length - first);
            break;
        }
        case 0x01:
            if (record.Length() != 0) return fail("終了レコードにデータがあります");
            ended = true;
            break;
        case 0x02:
        case 0x04:
            if (record.Length() != 2) return fail("アドレスのレコードの長さが 2 バイトではありません");
            segmented = record.Type() == 0x02;
            base = segmented ? uint32_t{record.Word()} << 4 : uint32_t{record.Word()} << 16;
            break;
        case 0x03:
        case 0x05:
            if (record.Length() != 4) return fail("開始アドレスのレコードの長さが 4 バイトではありません");
            break;
        default:
            return fail("不明なレコード種別 " + ByteText(record.Type()) + " です");
        }
    }
    if (!ended) {
        lineNumber = lineNumber + 1;
        return fail("終了レコード（:00000001FF）がありません");
    }
    return builder.Finish();
}

std::string HexErrorText(std::string_view product, const HexError& error) {
    return std::string(product) + " の " + std::to_string(error.line) + " 行目: " + error.reason;
}
