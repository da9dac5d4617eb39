#pragma once
// The toolchains the program knows besides QUELMAR and gpasm, as data: each is a complete
// profile of the kind the custom fields hold, and is chosen by its program's file name when
// the assembler's kind is automatic. A new toolchain is one row of the table; the assembler
// page and the stored choice follow it. Texts are code page 932.
#include <string_view>
#include <vector>

#include "settings/assembler_kind.h"
#include "settings/settings.h"

struct Toolchain {
    // Both follow from the entry's place in the table.
    AssemblerKind kind;
    AssemblerChoice choice;
    std::string_view name;                   // as the assembler page and the make group show it
    std::vector<std::string_view> programs;  // file names that choose it, in any letter case
    AssemblerProfile profile;
    // Arguments earlier versions of the table had, which a settings file may still hold.
    std::vector<std::string_view> earlierArgs;
};

const std::vector<Toolchain>& KnownToolchains();
// The entry of a kind, or null for QUELMAR, gpasm and custom.
const Toolchain* ToolchainOf(AssemblerKind kind);
// The entry whose program the path names, or null.
const Toolchain* ToolchainOfProgram(std::string_view assemblerPath);
// Whether profile is the entry's own, as this or an earlier version of the table had it
// (its product aside, which earlier versions did not name).
bool IsEntrysOwnProfile(const Toolchain& toolchain, const AssemblerProfile& profile);
