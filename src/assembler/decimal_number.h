#pragma once
// The decimal numbers in assemblers' lines: line numbers and columns. Digits are never the
// second byte of a double-byte character, so byte scans for them are safe in code page 932.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits from at up to the first other character (end is set there): their value, or
// nothing when there are none or too many for a line number (above INT32_MAX).
std::optional<int32_t> ReadDecimal(std::string_view text, std::size_t at, std::size_t& end);
