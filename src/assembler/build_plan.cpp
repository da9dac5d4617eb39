#include "assembler/build_plan.h"

#include <algorithm>
#include <optional>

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
    // Without a device gpasm takes the one the source's "list p=" names.
    if (!settings.device.empty()) plan.commandLine += " -p " + settings.device;
    plan.commandLine += ' ' + Quoted(source);
    const std::string sourceFile = PathInFolder(folder, source);
    for (const char* ext : {".hex", ".lst", ".cod", ".err"}) plan.staleFiles.push_back(ChangeFileExt(sourceFile, ext));
    if (listing) plan.listingFile = ChangeFileExt(sourceFile, ".lst");
    plan.marksInFolder = true;
    return plan;
}

BuildPlan ProfilePlan(const Settings& settings, const AssemblerProfile& profile, const std::string& folder,
                      const std::string& source, bool listing) {
    BuildPlan plan;
    const std::string base = ChangeFileExt(source, "");
    std::optional<std::string> device;
    if (!settings.device.empty()) device = settings.device;
    // A device name goes in as it is: options such as /p16F84A take it joined to their letter.
    const std::vector<TemplatePlace> places = {{'F', source}, {'B', base}, {'D', folder}, {'V', device, false}};
    const std::string& args = listing && !profile.listArgs.empty() ? profile.listArgs : profile.args;
    std::string program = Quoted(settings.assemblerPath) + ' ';
    if (device && !profile.deviceArgs.empty()) {
        program += ExpandCommandTemplate(profile.deviceArgs, places, kMaxCommandLine).text + ' ';
    }
    const ExpandedTemplate expanded = ExpandCommandTemplate(args, places, kMaxCommandLine - std::min(program.size(), kMaxCommandLine));
    if (expanded.missing == 'V') {
        plan.refusal = "デバイスを設定してください";
        return plan;
    }
    if (expanded.tooLong || program.size() > kMaxCommandLine) {
        plan.refusal = "コマンドラインが長すぎます";
        return plan;
    }
    plan.commandLine = program + expanded.text;
    const std::vector<TemplatePlace> names = {{'F', source}, {'B', base}};
    if (listing && !profile.listFile.empty()) {
        plan.listingFile = PathInFolder(folder, ExpandFileTemplate(profile.listFile, names));
        // An old listing would pass for the new one when the assembler writes none.
        plan.staleFiles.push_back(plan.listingFile);
    }
    if (!profile.errorFile.empty()) {
        plan.errorFile = PathInFolder(folder, ExpandFileTemplate(profile.errorFile, names));
        // Old diagnostics would pass for the new ones.
        plan.staleFiles.push_back(plan.errorFile);
    }
    plan.failure = profile.failure;
    plan.marksInFolder = true;
    return plan;
}

}  // namespace

BuildPlan PlanBuild(const Settings& settings, AssemblerKind kind, const std::string& folder, const std::string& source,
                    bool listing, const std::string& headerFolder) {
    BuildPlan plan;
    if (kind == AssemblerKind::Quelmar) {
        plan = QuelmarPlan(settings, folder, source, listing);
    } else if (kind == AssemblerKind::Gpasm) {
        plan = GpasmPlan(settings, folder, source, listing, headerFolder);
    } else if (const AssemblerProfile* profile = ProfileInUse(settings, kind)) {
        plan = ProfilePlan(settings, *profile, folder, source, listing);
    }
    plan.showExitCode = ShowsExitCode(settings, kind);
    return plan;
}

std::vector<ErrorMask> ProfileMasks(const AssemblerProfile& profile) {
    std::vector<ErrorMask> masks;
    for (const AssemblerProfile::StoredMask& m : profile.masks) {
        if (m.mask.empty()) continue;
        const Severity severity = m.severity == 1 ? Severity::Warning : m.severity == 2 ? Severity::Message : Severity::Error;
        masks.push_back({m.mask, severity});
    }
    return masks;
}
