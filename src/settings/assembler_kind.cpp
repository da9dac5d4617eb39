#include "settings/assembler_kind.h"

#include "platform/ascii_case.h"
#include "platform/paths.h"
#include "settings/toolchains.h"

AssemblerKind AssemblerInUse(int storedChoice, std::string_view assemblerPath) {
    switch (static_cast<AssemblerChoice>(storedChoice)) {
        case AssemblerChoice::Quelmar: return AssemblerKind::Quelmar;
        case AssemblerChoice::Gpasm: return AssemblerKind::Gpasm;
        case AssemblerChoice::Custom: return AssemblerKind::Custom;
        default: break;
    }
    for (const Toolchain& t : KnownToolchains()) {
        if (static_cast<int>(t.choice) == storedChoice) return t.kind;
    }
    if (EqualsIgnoringAsciiCase(ExtractFileName(assemblerPath), "gpasm.exe")) return AssemblerKind::Gpasm;
    if (const Toolchain* t = ToolchainOfProgram(assemblerPath)) return t->kind;
    return AssemblerKind::Quelmar;
}

AssemblerKind AssemblerInUse(const Settings& settings) {
    return AssemblerInUse(settings.assemblerChoice, settings.assemblerPath);
}

const AssemblerProfile* ProfileInUse(const Settings& settings, AssemblerKind kind) {
    if (kind == AssemblerKind::Custom) return &settings.custom;
    const Toolchain* toolchain = ToolchainOf(kind);
    return toolchain ? &toolchain->profile : nullptr;
}

std::string AssemblerName(AssemblerKind kind) {
    switch (kind) {
        case AssemblerKind::Quelmar: return "QUELMAR";
        case AssemblerKind::Gpasm: return "gpasm";
        case AssemblerKind::Custom: return "カスタム";
        default: break;
    }
    const Toolchain* toolchain = ToolchainOf(kind);
    return toolchain ? std::string(toolchain->name) : std::string();
}

bool ShowsExitCode(const Settings& settings, AssemblerKind kind) {
    if (settings.showExitCode >= 0) return settings.showExitCode != 0;
    return kind == AssemblerKind::Gpasm || ToolchainOf(kind) != nullptr;
}
