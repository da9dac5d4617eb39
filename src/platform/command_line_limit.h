#pragma once
// The longest command line Windows starts a program with, in characters: the tools and the
// builds refuse a longer one instead of letting the start fail.
#include <cstddef>

inline constexpr std::size_t kMaxCommandLine = 32767;
