#include "buildonsave/build_own_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Files = std::vector<std::string>;

TEST(BuildOwnFiles, TheProductsBesideTheSourceAndWhatThePlanNames) {
    BuildPlan plan;
    plan.staleFiles = {"C:\\prj\\out\\a.hex"};
    plan.listingFile = "C:\\prj\\a.list";
    plan.errorFile = "C:\\prj\\A.ERR";
    EXPECT_EQ(BuildOwnFiles("C:\\prj\\a.asm", plan),
              (Files{"C:\\prj\\a.obj", "C:\\prj\\a.hex", "C:\\prj\\a.lst", "C:\\prj\\a.cod", "C:\\prj\\a.err",
                     "C:\\prj\\out\\a.hex", "C:\\prj\\a.list", "C:\\prj\\A.ERR"}));
    // No source registered: only what a build that ran named.
    EXPECT_EQ(BuildOwnFiles("", plan), (Files{"C:\\prj\\out\\a.hex", "C:\\prj\\a.list", "C:\\prj\\A.ERR"}));
}

TEST(BuildOwnFiles, OnlyARegisteredFileNoBuildWritesStartsABuild) {
    const Files registered{"C:\\prj\\a.asm", "C:\\prj\\defs.inc", "C:\\prj\\a.lst", "C:\\prj\\a.hex",
                           "C:\\prj\\a.map"};
    const Files sources{"C:\\prj\\a.asm"};
    BuildPlan plan;
    const Files buildFiles = BuildOwnFiles("C:\\prj\\a.asm", plan);
    struct Case {
        const char* written;
        bool runNear;
        bool starts;
    };
    const Case cases[] = {
        {"C:\\prj\\a.asm", false, true},
        {"C:\\prj\\defs.inc", false, true},
        // The build's own files, registered to be read: never, whenever they are written.
        {"C:\\prj\\a.lst", false, false},
        {"c:\\PRJ\\A.HEX", false, false},
        {"C:\\prj\\a.lst", true, false},
        // A file no plan names, written while a build or a tool runs or just after: the run's.
        {"C:\\prj\\a.map", true, false},
        {"C:\\prj\\defs.inc", true, false},
        {"C:\\prj\\a.map", false, true},
        // The source is never written by a build: a save of it during one builds after it.
        {"C:\\prj\\a.asm", true, true},
        // Unregistered: never.
        {"C:\\prj\\a.obj", false, false},
        {"C:\\prj\\b.asm", false, false},
    };
    for (const Case& c : cases) {
        const SaveScene scene{registered, sources, buildFiles, c.runNear};
        EXPECT_EQ(StartsBuild(c.written, scene), c.starts) << c.written << (c.runNear ? " (run near)" : "");
    }
}

}  // namespace
