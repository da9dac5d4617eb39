#pragma once
// What a build runs and what becomes of its products, for each kind of assembler. Texts are
// code page 932.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/assembler_kind.h"
#include "settings/settings.h"

struct BuildPlan {
    // The assembler whose ways the build follows.
    AssemblerKind kind = AssemblerKind::Quelmar;
    std::string commandLine;
    // Products of an earlier build, deleted before this one starts (paths in the work folder).
    std::vector<std::string> staleFiles;
    bool renameObjToHex = false;
    // The file the build produces (one of the stale files), without which it has failed;
    // empty when none is expected.
    std::string product;
    // A listing file shown after the output of a listing build; empty for none.
    std::string listingFile;
    // A file of diagnostics the assembler writes, read after its output and marked as it is;
    // empty for none.
    std::string errorFile;
    bool showExitCode = false;
    // What makes the build failed (AssemblerProfile::failure).
    int failure = 0;
    // Why the build cannot run (a notice), or empty.
    std::string refusal;
};

// folder: the work folder, where the build runs; source: the source as registered;
// headerFolder: gpasm's device headers to name on its command line, or empty.
BuildPlan PlanBuild(const Settings& settings, AssemblerKind kind, const std::string& folder, const std::string& source,
                    bool listing, const std::string& headerFolder);

// The file a build of the source produces, as BuildPlan::product has it.
std::string BuildProduct(const Settings& settings, AssemblerKind kind, const std::string& folder,
                         const std::string& source);

// Whether two full paths name one file.
using SameFileRule = std::function<bool(const std::string&, const std::string&)>;
// Two paths that differ only in letter case, as the file system takes them.
bool SameFileName(const std::string& a, const std::string& b);
// Whether a file's name is one that builds write (.hex, .obj, .lst, .err, ...): such a file,
// registered to be read, is renewed by the build rather than kept from it.
bool IsBuildOutputName(std::string_view file);
// The notice for a plan that would delete (or have the assembler write over) the source or
// another registered file (full paths) that is not a build output by its name, naming it;
// empty when it touches none.
std::string RegisteredFileRefusal(const BuildPlan& plan, const std::vector<std::string>& registered,
                                  const SameFileRule& same);
// Whether a file template (a product, a listing, an error file) names the source itself for
// a source of any usual kind (%F, %B.asm, ...), so that a build would delete it.
bool TemplateNamesTheSource(std::string_view fileTemplate);
