#pragma once
// Which assembler's ways the builds follow: QUELMAR (the one the program was made for), gpasm
// of gputils, or a custom one the user describes.
#include <string_view>

#include "settings/settings.h"

enum class AssemblerKind { Quelmar, Gpasm, Custom };

// The settings' stored choice.
enum class AssemblerChoice { Automatic = 0, Quelmar = 1, Gpasm = 2, Custom = 3 };

// The kind that builds follow: the stored choice, or when it is automatic (or unknown), the
// assembler's file name: gpasm.exe is gpasm, anything else QUELMAR.
AssemblerKind AssemblerInUse(int storedChoice, std::string_view assemblerPath);

// Whether builds end with the exit-code line: as chosen, else as the kind has it (gpasm,
// silent on success, shows it).
bool ShowsExitCode(const Settings& settings, AssemblerKind kind);
