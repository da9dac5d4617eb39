#include "assembler/build_plan.h"

#include "assembler/command_line.h"
#include "assembler/command_template.h"
#include "platform/command_line_limit.h"
#include "platform/paths.h"

namespace {

BuildPlan QuelmarPlan(const Settings& settings, const std::string& folder, const std::string& source, bool listing) {
    BuildPlan plan;
    plan.commandLine = BuildAssemblerCommandLine(settings.assemblerPath, source, listing);
    const std::string sourceFile = PathInFolder(folder, source);
    plan.staleFiles = {ChangeFileExt(sourceFile, ".obj"), ChangeFileExt(sourceFile, ".hex")};
    plan.renameObjToHex = settings.renameObjToHex;
    return plan;
}

BuildPlan GpasmPlan(const Settings& settings, const std::string& folder, const std::string& source, bool listing,
                    const std::string& headerFolder) {
    BuildPlan plan;
    // gpasm writes its listing on every run; a listing build only shows it.
    plan.commandLine = Quoted(settings.assemblerPath);
    if (!headerFolder.empty()) plan.commandLine += " -I " + Quoted(headerFolder);
    plan.commandLine += ' ' + Quoted(source);
    const std::string sourceFile = PathInFolder(folder, source);
    for (const char* ext : {".hex", ".lst", ".cod", ".err"}) plan.staleFiles.push_back(ChangeFileExt(sourceFile, ext));
    if (listing) plan.listingFile = ChangeFileExt(sourceFile, ".lst");
    plan.marksInFolder = true;
    return plan;
}

BuildPlan CustomPlan(const Settings& settings, const std::string& folder, const std::string& source, bool listing) {
    BuildPlan plan;
    const std::string base = ChangeFileExt(source, "");
    const std::vector<TemplatePlace> places = {{'F', source}, {'B', base}, {'D', folder}};
    const std::string& args = listing && !settings.customListArgs.empty() ? settings.customListArgs : settings.customArgs;
    const std::string program = Quoted(settings.assemblerPath) + ' ';
    const ExpandedTemplate expanded = ExpandCommandTemplate(args, places, kMaxCommandLine - program.size());
    if (expanded.tooLong) {
        plan.refusal = "コマンドラインが長すぎます";
        return plan;
    }
    plan.commandLine = program + expanded.text;
    if (listing && !settings.customListFile.empty()) {
        const std::vector<TemplatePlace> names = {{'F', source}, {'B', base}};
        plan.listingFile = PathInFolder(folder, ExpandFileTemplate(settings.customListFile, names));
        // An old listing would pass for the new one when the assembler writes none.
        plan.staleFiles.push_back(plan.listingFile);
    }
    plan.marksInFolder = true;
    return plan;
}

}  // namespace

BuildPlan PlanBuild(const Settings& settings, AssemblerKind kind, const std::string& folder, const std::string& source,
                    bool listing, const std::string& headerFolder) {
    BuildPlan plan;
    switch (kind) {
        case AssemblerKind::Quelmar: plan = QuelmarPlan(settings, folder, source, listing); break;
        case AssemblerKind::Gpasm: plan = GpasmPlan(settings, folder, source, listing, headerFolder); break;
        case AssemblerKind::Custom: plan = CustomPlan(settings, folder, source, listing); break;
    }
    plan.showExitCode = ShowsExitCode(settings, kind);
    return plan;
}

std::vector<ErrorMask> CustomMasks(const Settings& settings) {
    std::vector<ErrorMask> masks;
    for (const Settings::StoredMask& m : settings.customMasks) {
        if (m.mask.empty()) continue;
        const Severity severity = m.severity == 1 ? Severity::Warning : m.severity == 2 ? Severity::Message : Severity::Error;
        masks.push_back({m.mask, severity});
    }
    return masks;
}
