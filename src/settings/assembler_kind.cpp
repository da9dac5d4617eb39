#include "settings/assembler_kind.h"

#include "platform/ascii_case.h"
#include "platform/paths.h"

AssemblerKind AssemblerInUse(int storedChoice, std::string_view assemblerPath) {
    switch (static_cast<AssemblerChoice>(storedChoice)) {
        case AssemblerChoice::Quelmar: return AssemblerKind::Quelmar;
        case AssemblerChoice::Gpasm: return AssemblerKind::Gpasm;
        case AssemblerChoice::Custom: return AssemblerKind::Custom;
        default: break;
    }
    return EqualsIgnoringAsciiCase(ExtractFileName(assemblerPath), "gpasm.exe") ? AssemblerKind::Gpasm
                                                                                : AssemblerKind::Quelmar;
}

bool ShowsExitCode(const Settings& settings, AssemblerKind kind) {
    if (settings.showExitCode >= 0) return settings.showExitCode != 0;
    return kind == AssemblerKind::Gpasm;
}
