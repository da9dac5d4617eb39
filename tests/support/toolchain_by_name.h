#pragma once
// A known toolchain by the name its table entry gives it: the tests name the entries, the
// program numbers them by their place in the table.
#include <stdexcept>
#include <string>
#include <string_view>

#include "settings/toolchains.h"

inline const Toolchain& ToolchainNamed(std::string_view name) {
    for (const Toolchain& t : KnownToolchains()) {
        if (t.name == name) return t;
    }
    throw std::logic_error("no toolchain " + std::string(name));
}

inline AssemblerKind KindNamed(std::string_view name) { return ToolchainNamed(name).kind; }
