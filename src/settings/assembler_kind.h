#pragma once
// Which assembler's ways the builds follow: QUELMAR (the one the program was made for), gpasm
// of gputils, one of the known toolchains (settings/toolchains.h), or a custom one the user
// describes.
#include <string>
#include <string_view>

#include "settings/settings.h"

// A known toolchain's kind is FirstToolchain plus its place in the table.
enum class AssemblerKind { Quelmar, Gpasm, Custom, FirstToolchain };

// The settings' stored choice; a known toolchain's is FirstToolchain plus its place in the
// table, so that the table's order is the stored numbers' (Settings::assemblerChoice).
enum class AssemblerChoice { Automatic = 0, Quelmar = 1, Gpasm = 2, Custom = 3, FirstToolchain = 4 };

// The kind that builds follow: the stored choice, or when it is automatic (or unknown), the
// assembler's file name: gpasm.exe is gpasm, a known toolchain's program is that toolchain,
// anything else QUELMAR.
AssemblerKind AssemblerInUse(int storedChoice, std::string_view assemblerPath);
// The same for the settings' choice and assembler.
AssemblerKind AssemblerInUse(const Settings& settings);

// How builds of a kind described by a profile run: the user's custom profile for custom, the
// known toolchain's own profile however it was chosen; null for QUELMAR and gpasm, which
// have ways of their own.
const AssemblerProfile* ProfileInUse(const Settings& settings, AssemblerKind kind);

// The kind's name, as the make group's caption shows it.
std::string AssemblerName(AssemblerKind kind);

// Whether builds end with the exit-code line: as chosen, else as the kind has it (gpasm and
// the known toolchains, silent on success, show it).
bool ShowsExitCode(const Settings& settings, AssemblerKind kind);
