#include "assembler/build_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembler/command_template.h"
#include "platform/command_line_limit.h"

namespace {

TEST(BuildPlan, TheAssemblerKindComesFromTheChoiceOrTheFileName) {
    const struct {
        int choice;
        const char* path;
        AssemblerKind kind;
    } cases[] = {
        {0, "C:\\gputils\\bin\\gpasm.exe", AssemblerKind::Gpasm},
        {0, "C:\\gputils\\bin\\GPASM.EXE", AssemblerKind::Gpasm},
        {0, "C:\\x\\QUELMAR.exe", AssemblerKind::Quelmar},
        {0, "C:\\gpasm.exe\\other.exe", AssemblerKind::Quelmar},
        {0, "", AssemblerKind::Quelmar},
        {1, "C:\\gputils\\bin\\gpasm.exe", AssemblerKind::Quelmar},
        {2, "C:\\x\\renamed.exe", AssemblerKind::Gpasm},
        {3, "C:\\gputils\\bin\\gpasm.exe", AssemblerKind::Custom},
        {9, "C:\\gputils\\bin\\gpasm.exe", AssemblerKind::Gpasm},  // unknown: as automatic
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssemblerInUse(c.choice, c.path), c.kind) << c.choice << ' ' << c.path;
    }
}

TEST(BuildPlan, QuelmarKeepsItsCommandLineProductsAndSilentEnd) {
    Settings s;
    s.assemblerPath = "C:\\Program Files\\Q\\QUELMAR.exe";
    const BuildPlan plan = PlanBuild(s, AssemblerKind::Quelmar, "C:\\work", "prj1.asm", true, "C:\\ignored");
    EXPECT_EQ(plan.commandLine, "\"C:\\Program Files\\Q\\QUELMAR.exe\" \"prj1.asm\" obj_list");
    EXPECT_EQ(plan.staleFiles, (std::vector<std::string>{"C:\\work\\prj1.obj", "C:\\work\\prj1.hex"}));
    EXPECT_TRUE(plan.renameObjToHex);
    EXPECT_EQ(plan.listingFile, "");
    EXPECT_FALSE(plan.marksInFolder);
    EXPECT_FALSE(plan.showExitCode);
}

TEST(BuildPlan, GpasmRunsTheSourceWithItsHeadersAndShowsItsListing) {
    Settings s;
    s.assemblerPath = "C:\\gputils\\bin\\gpasm.exe";
    s.renameObjToHex = true;
    const BuildPlan plan = PlanBuild(s, AssemblerKind::Gpasm, "C:\\my work", "表\\prj1.asm", false, "C:\\gputils\\header");
    EXPECT_EQ(plan.commandLine, "\"C:\\gputils\\bin\\gpasm.exe\" -I \"C:\\gputils\\header\" \"表\\prj1.asm\"");
    EXPECT_EQ(plan.staleFiles, (std::vector<std::string>{"C:\\my work\\表\\prj1.hex", "C:\\my work\\表\\prj1.lst",
                                                        "C:\\my work\\表\\prj1.cod", "C:\\my work\\表\\prj1.err"}));
    EXPECT_FALSE(plan.renameObjToHex);
    EXPECT_EQ(plan.listingFile, "");
    EXPECT_TRUE(plan.marksInFolder);
    EXPECT_TRUE(plan.showExitCode);

    // No obj_list: gpasm would take it for a second source. Without headers found, no -I.
    const BuildPlan listing = PlanBuild(s, AssemblerKind::Gpasm, "C:\\w", "prj1.asm", true, "");
    EXPECT_EQ(listing.commandLine, "\"C:\\gputils\\bin\\gpasm.exe\" \"prj1.asm\"");
    EXPECT_EQ(listing.listingFile, "C:\\w\\prj1.lst");
}

TEST(BuildPlan, TheExitLineFollowsTheAssemblerUnlessChosen) {
    Settings s;
    for (int stored : {-1, 0, 1}) {
        s.showExitCode = stored;
        EXPECT_EQ(PlanBuild(s, AssemblerKind::Quelmar, "C:\\w", "a.asm", false, "").showExitCode, stored == 1);
        EXPECT_EQ(PlanBuild(s, AssemblerKind::Gpasm, "C:\\w", "a.asm", false, "").showExitCode, stored != 0);
    }
}

TEST(BuildPlan, CustomExpandsItsTemplates) {
    Settings s;
    s.assemblerPath = "C:\\tools\\asm.exe";
    s.custom.args = "-q %F -o %B.hex -I %D 100%%";
    s.custom.listArgs = "-l %F";
    s.custom.listFile = "%B.lst";
    const BuildPlan build = PlanBuild(s, AssemblerKind::Custom, "C:\\my work", "src\\ソース.asm", false, "");
    EXPECT_EQ(build.commandLine, "\"C:\\tools\\asm.exe\" -q \"src\\ソース.asm\" -o \"src\\ソース\".hex -I \"C:\\my work\" 100%");
    EXPECT_TRUE(build.staleFiles.empty());
    EXPECT_EQ(build.listingFile, "");
    EXPECT_FALSE(build.showExitCode);

    const BuildPlan listing = PlanBuild(s, AssemblerKind::Custom, "C:\\my work", "src\\ソース.asm", true, "");
    EXPECT_EQ(listing.commandLine, "\"C:\\tools\\asm.exe\" -l \"src\\ソース.asm\"");
    EXPECT_EQ(listing.listingFile, "C:\\my work\\src\\ソース.lst");
    EXPECT_EQ(listing.staleFiles, std::vector<std::string>{"C:\\my work\\src\\ソース.lst"});

    // Without its own listing arguments, a listing runs the build's.
    s.custom.listArgs.clear();
    EXPECT_EQ(PlanBuild(s, AssemblerKind::Custom, "C:\\w", "a.asm", true, "").commandLine,
              "\"C:\\tools\\asm.exe\" -q \"a.asm\" -o \"a\".hex -I \"C:\\w\" 100%");

    s.custom.args = std::string(kMaxCommandLine, 'x');
    const BuildPlan tooLong = PlanBuild(s, AssemblerKind::Custom, "C:\\w", "a.asm", false, "");
    EXPECT_FALSE(tooLong.refusal.empty());
    EXPECT_TRUE(tooLong.commandLine.empty());
}

TEST(CommandTemplate, PlaceholdersQuotesAndRefusals) {
    const std::vector<TemplatePlace> places = {{'F', "C:\\a b\\表.asm"}, {'P', std::nullopt}};
    const struct {
        const char* pattern;
        const char* text;
        char missing;
    } cases[] = {
        {"%F", "\"C:\\a b\\表.asm\"", 0},
        {"-x%F,%F", "-x\"C:\\a b\\表.asm\",\"C:\\a b\\表.asm\"", 0},
        {"%%F %% %Q %", "%F % %Q %", 0},
        {"%P %F", " \"C:\\a b\\表.asm\"", 'P'},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        const ExpandedTemplate got = ExpandCommandTemplate(c.pattern, places, 1000);
        EXPECT_EQ(got.text, c.text) << c.pattern;
        EXPECT_EQ(got.missing, c.missing) << c.pattern;
        EXPECT_FALSE(got.tooLong) << c.pattern;
    }
    EXPECT_TRUE(ExpandCommandTemplate("%F", places, 10).tooLong);
    EXPECT_FALSE(ExpandCommandTemplate("%F", places, std::string("\"C:\\a b\\表.asm\"").size()).tooLong);
    EXPECT_EQ(ExpandFileTemplate("%F.lst", places), "C:\\a b\\表.asm.lst");
}

}  // namespace
