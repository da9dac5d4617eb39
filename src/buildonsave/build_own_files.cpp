#include "buildonsave/build_own_files.h"

#include "buildonsave/registered_files.h"
#include "platform/paths.h"

std::vector<std::string> BuildOwnFiles(const std::string& sourceFile, const BuildPlan& plan) {
    std::vector<std::string> files;
    if (!sourceFile.empty()) {
        for (const char* ext : {".obj", ".hex", ".lst", ".cod", ".err"}) files.push_back(ChangeFileExt(sourceFile, ext));
    }
    files.insert(files.end(), plan.staleFiles.begin(), plan.staleFiles.end());
    for (const std::string* file : {&plan.listingFile, &plan.errorFile})
        if (!file->empty()) files.push_back(*file);
    return files;
}

bool StartsBuild(std::string_view written, const SaveScene& scene) {
    if (!IsOneOf(scene.registered, written) || IsOneOf(scene.buildFiles, written)) return false;
    return !scene.runNear || IsOneOf(scene.sources, written);
}
