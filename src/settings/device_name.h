#pragma once
// The device the user set, as every reader takes it: without the blanks around it (ASCII
// blanks, tabs and the full-width blank of code page 932), and none at all when only blanks
// were typed.
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings.h"

std::string TrimmedDevice(std::string_view typed);
std::optional<std::string> DeviceOf(const Settings& settings);
