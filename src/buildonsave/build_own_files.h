#pragma once
// Which writes start a build on save. A build rewrites files beside its source, and a user may
// well register one of them (the listing, to read it; the .hex): its writing must not start
// the next build, or one save would build for ever (and with the tool after the make, write
// the chip each time).
#include <string>
#include <string_view>
#include <vector>

#include "assembler/build_plan.h"

// The files a build of sourceFile writes or deletes, whichever toolchain runs: the object,
// product, listing, symbol file and diagnostics beside the source, and the files its plan
// names (what it deletes first, its listing, its diagnostics file).
std::vector<std::string> BuildOwnFiles(const std::string& sourceFile, const BuildPlan& plan);

// What is known when a file was written.
struct SaveScene {
    const std::vector<std::string>& registered;  // the sources and the other files (full paths)
    const std::vector<std::string>& sources;     // the registered sources alone
    const std::vector<std::string>& buildFiles;  // BuildOwnFiles of the source, with the last build's plan
    // A build or a tool runs, or ended less than a second ago: it may write files that no
    // plan names (a toolchain's map or symbol files, a programmer's log).
    bool runNear = false;
};

// Whether writing `written` starts a build: a registered file that no build writes; while a
// run is near, only a source (an assembler reads it and never writes it), so that a save of
// the source during a build still builds once more after it.
bool StartsBuild(std::string_view written, const SaveScene& scene);
