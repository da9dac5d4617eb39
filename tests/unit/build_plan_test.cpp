#include "assembler/build_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assembler/command_template.h"
#include "settings/device_name.h"
#include "platform/command_line_limit.h"
#include "toolchain_by_name.h"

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
    s.custom.product.clear();  // as a profile stored before profiles named their product
    const BuildPlan build = PlanBuild(s, AssemblerKind::Custom, "C:\\my work", "src\\ソース.asm", false, "");
    EXPECT_EQ(build.commandLine, "\"C:\\tools\\asm.exe\" -q \"src\\ソース.asm\" -o \"src\\ソース\".hex -I \"C:\\my work\" 100%");
    EXPECT_TRUE(build.staleFiles.empty());
    EXPECT_EQ(build.product, "");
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

TEST(BuildPlan, EachBuildNamesItsProductAndDeletesItFirst) {
    Settings s;
    s.assemblerPath = "C:\\t\\tool.exe";
    s.device = "16F84A";
    const struct {
        AssemblerKind kind;
        bool renameObjToHex;
        const char* customProduct;
        const char* product;
    } cases[] = {
        {AssemblerKind::Quelmar, true, "", "C:\\p\\led.hex"},
        {AssemblerKind::Quelmar, false, "", "C:\\p\\led.obj"},  // the object file stays as written
        {AssemblerKind::Gpasm, true, "", "C:\\p\\led.hex"},
        {KindNamed("MPASM"), true, "", "C:\\p\\led.HEX"},
        {KindNamed("pic-as"), true, "", "C:\\p\\led.hex"},
        {KindNamed("XC8"), true, "", "C:\\p\\led.hex"},
        {KindNamed("SDCC"), true, "", "C:\\p\\led.hex"},
        {AssemblerKind::Custom, true, "%B.hex", "C:\\p\\led.hex"},
        {AssemblerKind::Custom, true, "out\\%B.bin", "C:\\p\\out\\led.bin"},
        {AssemblerKind::Custom, true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(AssemblerName(c.kind) + " " + c.customProduct);
        s.renameObjToHex = c.renameObjToHex;
        s.custom.product = c.customProduct;
        const BuildPlan plan = PlanBuild(s, c.kind, "C:\\p", "led.asm", false, "");
        EXPECT_EQ(plan.refusal, "");
        EXPECT_EQ(plan.product, c.product);
        EXPECT_EQ(BuildProduct(s, c.kind, "C:\\p", "led.asm"), c.product);
        if (*c.product) {
            EXPECT_NE(std::find(plan.staleFiles.begin(), plan.staleFiles.end(), c.product), plan.staleFiles.end())
                << "an old one would pass for the new one";
        }
    }
    // XC8's driver writes a.out and a.hex unless told the base of its products.
    s.device = "16F84A";
    EXPECT_EQ(PlanBuild(s, KindNamed("XC8"), "C:\\p", "led.c", false, "").commandLine,
              "\"C:\\t\\tool.exe\" -mcpu=16F84A -o \"led\".elf \"led.c\"");
}

TEST(BuildPlan, TheDeviceIsTakenWithoutTheBlanksAroundIt) {
    Settings s;
    s.assemblerPath = "C:\\t\\gpasm.exe";
    const struct {
        const char* typed;
        const char* gpasm;  // the command line after the program
    } cases[] = {
        {"  16f84a\t", "-p 16f84a \"a.asm\""},
        {"\x81\x40" "16f84a\x81\x40", "-p 16f84a \"a.asm\""},  // full-width blanks
        {"16f 84a", "-p 16f 84a \"a.asm\""},
        {" \t\x81\x40 ", "\"a.asm\""},  // blanks alone: no device
        {"", "\"a.asm\""},
    };
    for (const auto& c : cases) {
        s.device = c.typed;
        EXPECT_EQ(PlanBuild(s, AssemblerKind::Gpasm, "C:\\w", "a.asm", false, "").commandLine,
                  std::string("\"C:\\t\\gpasm.exe\" ") + c.gpasm)
            << c.typed;
    }
    s.device = "  ";
    EXPECT_EQ(PlanBuild(s, KindNamed("pic-as"), "C:\\w", "a.asm", false, "").refusal, "デバイスを設定してください");
    s.device = " PIC16F84A ";
    EXPECT_EQ(PlanBuild(s, KindNamed("MPASM"), "C:\\w", "a.asm", false, "").commandLine,
              "\"C:\\t\\gpasm.exe\" /pPIC16F84A /q /e+ /l+ \"a.asm\"");
    EXPECT_EQ(DeviceOf(s), "PIC16F84A");
    // A second byte 0x81 followed by 0x40 is no full-width blank: 0x88 0x81 is a character.
    EXPECT_EQ(TrimmedDevice("\x88\x81\x40"), "\x88\x81\x40");
    EXPECT_EQ(TrimmedDevice("\x81\x40"), "");
}

TEST(BuildPlan, APlanThatWouldDeleteARegisteredFileIsRefused) {
    Settings s;
    s.assemblerPath = "C:\\t\\asm.exe";
    s.custom.args = "%F";
    const std::vector<std::string> registered = {"C:\\p\\led.asm", "C:\\p\\LED.INC"};
    const struct {
        const char* product;
        const char* errorFile;
        bool refused;
    } cases[] = {
        {"%B.hex", "%B.err", false},
        {"%F", "", true},
        {"%B.ASM", "", true},   // the same file in other letters
        {"%B.hex", "%B.inc", true},  // another registered file
        {"", "", false},
    };
    for (const auto& c : cases) {
        s.custom.product = c.product;
        s.custom.errorFile = c.errorFile;
        const BuildPlan plan = PlanBuild(s, AssemblerKind::Custom, "C:\\p", "led.asm", false, "");
        const std::string refusal = RegisteredFileRefusal(plan, registered, SameFileName);
        EXPECT_EQ(!refusal.empty(), c.refused) << c.product << ' ' << c.errorFile;
        if (c.refused) {
            EXPECT_NE(refusal.find(" は登録されているファイルなので、メイクで削除できません"), std::string::npos);
        }
    }
    // A registered product is there to be read: the build renews it. The source never goes.
    const BuildPlan quelmar = PlanBuild(s, AssemblerKind::Quelmar, "C:\\p", "led.asm", false, "");
    EXPECT_EQ(RegisteredFileRefusal(quelmar, {"C:\\p\\led.asm"}, SameFileName), "");
    EXPECT_EQ(RegisteredFileRefusal(quelmar, {"C:\\p\\led.asm", "C:\\P\\Led.Hex"}, SameFileName), "");
    // The rule of sameness is the caller's: the disk knows short names and other spellings.
    EXPECT_NE(RegisteredFileRefusal(quelmar, {"C:\\p\\LED~1.ASM"}, [](const std::string& a, const std::string& b) {
                  return a == "C:\\p\\led.hex" && b == "C:\\p\\LED~1.ASM";
              }),
              "");
}

TEST(BuildPlan, BuildOutputsAreKnownByTheirNames) {
    for (const char* f : {"C:\\p\\led.hex", "LED.HEX", "a.lst", "a.ERR", "a.obj", "a.map", "a.elf", "a.cod"})
        EXPECT_TRUE(IsBuildOutputName(f)) << f;
    for (const char* f : {"led.asm", "led.inc", "main.c", "notes.txt", "hex", "a.hexx"})
        EXPECT_FALSE(IsBuildOutputName(f)) << f;
}

TEST(BuildPlan, AFileTemplateThatNamesTheSourceIsKnown) {
    for (const char* t : {"%F", "%B.asm", "%B.ASM", "%B.c", "%B.s", "%B.inc", "%F ", "%B.asm."})
        EXPECT_TRUE(TemplateNamesTheSource(t)) << t;
    for (const char* t : {"%B.hex", "%B.HEX", "%F.lst", "%B.asm.bak", "%%F", "", "out\\%B.asm"})
        EXPECT_FALSE(TemplateNamesTheSource(t)) << t;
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
