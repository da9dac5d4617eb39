// The known toolchains: chosen by their programs' names, their command lines, and their
// diagnostics as the tools' documentation shows them, through each entry's own masks.
#include "settings/toolchains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "assembler/build_outcome.h"
#include "assembler/build_plan.h"
#include "assembler/error_masks.h"
#include "toolchain_by_name.h"

namespace {

TEST(Toolchains, AutomaticChoosesByTheProgramsNameInAnyCase) {
    const struct {
        int choice;
        const char* path;
        AssemblerKind kind;
    } cases[] = {
        {0, "C:\\Program Files (x86)\\Microchip\\MPASM Suite\\MPASMWIN.exe", KindNamed("MPASM")},
        {0, "C:\\mplabx\\mpasmx\\mpasmx.exe", KindNamed("MPASM")},
        {0, "C:\\xc8\\pic-as\\bin\\pic-as.exe", KindNamed("pic-as")},
        {0, "C:\\xc8\\v2.40\\bin\\XC8-CC.EXE", KindNamed("XC8")},
        // The older driver takes --chip=, not -mcpu=: no entry's ways fit it.
        {0, "C:\\xc8\\v1.45\\bin\\xc8.exe", AssemblerKind::Quelmar},
        {0, "C:\\SDCC\\bin\\sdcc.exe", KindNamed("SDCC")},
        {0, "C:\\x\\sdcc.exe.bak", AssemblerKind::Quelmar},
        {4, "C:\\x\\QUELMAR.exe", KindNamed("MPASM")},
        {5, "", KindNamed("pic-as")},
        {6, "", KindNamed("XC8")},
        {7, "", KindNamed("SDCC")},
        {1, "C:\\SDCC\\bin\\sdcc.exe", AssemblerKind::Quelmar},
    };
    for (const auto& c : cases) EXPECT_EQ(AssemblerInUse(c.choice, c.path), c.kind) << c.choice << ' ' << c.path;
    EXPECT_EQ(AssemblerName(KindNamed("MPASM")), "MPASM");
    EXPECT_EQ(AssemblerName(AssemblerKind::Quelmar), "QUELMAR");
    EXPECT_EQ(AssemblerName(AssemblerKind::Custom), "カスタム");
}

struct Sample {
    AssemblerKind kind;
    const char* line;
    const char* file;  // null: no mark (shown, not underlined)
    int32_t number;
    int32_t column;
    Severity severity;
};

TEST(Toolchains, EachEntrysMasksReadItsToolsLines) {
    const Sample samples[] = {
        // MPASM's .ERR file: the kind first, padded, then the path in capitals.
        {KindNamed("MPASM"), "Error[113]   C:\\PIC\\LED\\LED.ASM 6 : Symbol not previously defined (w)", "C:\\PIC\\LED\\LED.ASM", 6, 0, Severity::Error},
        {KindNamed("MPASM"), "Warning[205] C:\\PIC\\MY LED\\LED.ASM 1 : Found directive in column 1. (list)", "C:\\PIC\\MY LED\\LED.ASM", 1, 0, Severity::Warning},
        {KindNamed("MPASM"), "Message[302] C:\\PIC\\LED\\LED.ASM 9 : Register in operand not in bank 0.", "C:\\PIC\\LED\\LED.ASM", 9, 0, Severity::Message},
        {KindNamed("MPASM"), "Error[173]   C:\\PIC\\LED\\LED.ASM 12 : source file path exceeds 62 characters", "C:\\PIC\\LED\\LED.ASM", 12, 0, Severity::Error},
        // pic-as and xc8-cc: the column often empty; lines without a place.
        {KindNamed("pic-as"), "main.s:12:5: error: (876) syntax error", "main.s", 12, 5, Severity::Error},
        {KindNamed("pic-as"), "main.s:12:: error: (876) syntax error", "main.s", 12, 0, Severity::Error},
        {KindNamed("pic-as"), "C:\\my work\\main.s:3:: warning: (2029) a debug driver", "C:\\my work\\main.s", 3, 0, Severity::Warning},
        {KindNamed("pic-as"), "::: warning: (528) no start record; entry point defaults to zero", nullptr, 0, 0, Severity::Error},
        {KindNamed("pic-as"), "(908) exit status = 1", nullptr, 0, 0, Severity::Error},
        {KindNamed("XC8"), "main.c:7:9: error: (192) undefined identifier \"x\"", "main.c", 7, 9, Severity::Error},
        {KindNamed("XC8"), "main.c:20:: advisory: (1510) non-reentrant function", "main.c", 20, 0, Severity::Message},
        {KindNamed("XC8"), "main.c:7: error: (192) undefined identifier \"x\"", "main.c", 7, 0, Severity::Error},
        {KindNamed("XC8"), "(908) exit status = 1", nullptr, 0, 0, Severity::Error},
        // SDCC.
        {KindNamed("SDCC"), "led.c:5: error 20: Undefined identifier 'x'", "led.c", 5, 0, Severity::Error},
        {KindNamed("SDCC"), "led.c:8: warning 116: left shifting more than size of object changed to zero", "led.c", 8, 0, Severity::Warning},
        {KindNamed("SDCC"), "led.c:9: syntax error: token -> 'x' ; column 21", "led.c", 9, 21, Severity::Error},
        {KindNamed("SDCC"), "C:\\sdcc\\include\\pic14\\pic16f84a.h:3: syntax error: token -> 'y'", "C:\\sdcc\\include\\pic14\\pic16f84a.h", 3, 0, Severity::Error},
    };
    const Settings automatic;  // the entries' own profiles, as a program's name chooses them
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.line);
        const AssemblerProfile* profile = ProfileInUse(automatic, s.kind);
        ASSERT_NE(profile, nullptr);
        const std::optional<RecognisedLine> got = MaskLineRecogniser(ProfileMasks(*profile)).Recognise(s.line);
        ASSERT_EQ(got.has_value(), s.file != nullptr);
        if (!got) continue;
        EXPECT_EQ(got->file, s.file);
        EXPECT_EQ(got->line, s.number);
        EXPECT_EQ(got->column, s.column);
        EXPECT_EQ(got->severity, s.severity);
    }
}

TEST(Toolchains, CommandLinesWithAndWithoutADevice) {
    Settings s;
    const struct {
        AssemblerKind kind;
        const char* device;
        bool listing;
        const char* args;  // after the quoted program; null: refused for want of a device
        const char* listingFile;
        const char* errorFile;
    } cases[] = {
        {KindNamed("MPASM"), "", false, "/q /e+ /l+ \"led.asm\"", "", "C:\\p\\led.ERR"},
        {KindNamed("MPASM"), "16F84A", false, "/p16F84A /q /e+ /l+ \"led.asm\"", "", "C:\\p\\led.ERR"},
        {KindNamed("MPASM"), "", true, "/q /e+ /l+ \"led.asm\"", "C:\\p\\led.LST", "C:\\p\\led.ERR"},
        {KindNamed("pic-as"), "PIC16F84A", false, "-mcpu=PIC16F84A -o \"led\".hex \"led.asm\"", "", ""},
        {KindNamed("pic-as"), "PIC16F84A", true, "-mcpu=PIC16F84A -Wa,-a -o \"led\".hex \"led.asm\"", "C:\\p\\led.lst", ""},
        {KindNamed("pic-as"), "", false, nullptr, "", ""},
        {KindNamed("XC8"), "16F84A", false, "-mcpu=16F84A -o \"led\".elf \"led.asm\"", "", ""},
        {KindNamed("XC8"), "", false, nullptr, "", ""},
        {KindNamed("SDCC"), "16f84a", false, "-mpic14 -p16f84a \"led.asm\"", "", ""},
        {KindNamed("SDCC"), "", false, nullptr, "", ""},
        {AssemblerKind::Gpasm, "16f84a", false, "-p 16f84a \"led.asm\"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(AssemblerName(c.kind)) + " " + c.device);
        s.assemblerPath = "C:\\t\\tool.exe";
        s.device = c.device;
        const BuildPlan plan = PlanBuild(s, c.kind, "C:\\p", "led.asm", c.listing, "");
        if (!c.args) {
            EXPECT_EQ(plan.refusal, "デバイスを設定してください");
            continue;
        }
        EXPECT_EQ(plan.refusal, "");
        EXPECT_EQ(plan.commandLine, std::string("\"C:\\t\\tool.exe\" ") + c.args);
        EXPECT_EQ(plan.listingFile, c.listingFile);
        EXPECT_EQ(plan.errorFile, c.errorFile);
        if (*c.errorFile) {
            EXPECT_NE(std::find(plan.staleFiles.begin(), plan.staleFiles.end(), c.errorFile), plan.staleFiles.end())
                << "an old one would pass for the new one";
        }
        EXPECT_TRUE(plan.showExitCode) << "silent on success";
    }
}

TEST(Toolchains, ChosenOnThePageTheyRunByTheirOwnProfileAndTheCustomOneStaysApart) {
    Settings s;
    s.assemblerPath = "C:\\t\\MPASMWIN.exe";
    s.custom.args = "/q /x- %F";  // the user's own custom profile
    for (int choice : {static_cast<int>(ToolchainNamed("MPASM").choice), 0}) {
        s.assemblerChoice = choice;
        EXPECT_EQ(PlanBuild(s, KindNamed("MPASM"), "C:\\p", "led.asm", false, "").commandLine,
                  "\"C:\\t\\MPASMWIN.exe\" /q /e+ /l+ \"led.asm\"")
            << choice;
    }
    s.assemblerChoice = static_cast<int>(AssemblerChoice::Custom);
    EXPECT_EQ(PlanBuild(s, AssemblerKind::Custom, "C:\\p", "led.asm", false, "").commandLine,
              "\"C:\\t\\MPASMWIN.exe\" /q /x- \"led.asm\"");
}

TEST(Toolchains, AnEntrysOwnProfileIsKnownAlsoAsEarlierVersionsStoredIt) {
    const Toolchain& xc8 = ToolchainNamed("XC8");
    AssemblerProfile stored = xc8.profile;
    stored.product.clear();  // earlier versions named none
    EXPECT_TRUE(IsEntrysOwnProfile(xc8, stored));
    stored.args = "-mcpu=%V %F";  // the arguments the entry had before it passed -o
    EXPECT_TRUE(IsEntrysOwnProfile(xc8, stored));
    stored.args = "-mcpu=%V -O2 %F";
    EXPECT_FALSE(IsEntrysOwnProfile(xc8, stored));
    EXPECT_FALSE(IsEntrysOwnProfile(ToolchainNamed("MPASM"), xc8.profile));
}

ErrorMark MarkOf(Severity severity) {
    ErrorMark m;
    m.place.severity = severity;
    return m;
}

TEST(BuildOutcome, CountsTheMarksAndFailsByTheAssemblersRule) {
    const std::vector<ErrorMark> marks = {MarkOf(Severity::Error), MarkOf(Severity::Warning), MarkOf(Severity::Error),
                                          MarkOf(Severity::Message)};
    const MarkCounts counts = CountMarks(marks);
    EXPECT_EQ(counts.errors, 2);
    EXPECT_EQ(counts.warnings, 1);
    EXPECT_EQ(counts.messages, 1);
    EXPECT_EQ(MarkSummary(counts), "エラー 2 件、警告 1 件");
    EXPECT_EQ(MarkSummary({0, 3, 0}), "エラー 0 件、警告 3 件");
    EXPECT_EQ(MarkSummary({0, 0, 5}), "") << "messages alone are nothing to report";

    RunResult clean;
    clean.exitCode = 0;
    RunResult exitOne;
    exitOne.exitCode = 1;
    RunResult unknown;
    RunResult notStarted;
    notStarted.startError = "x";
    RunResult stopped;
    stopped.stopped = true;
    const std::vector<ErrorMark> none;
    const struct {
        const RunResult* result;
        int failure;
        const std::vector<ErrorMark>* marks;
        bool failed;
    } cases[] = {
        {&clean, 0, &none, false},     {&clean, 0, &marks, true},    {&exitOne, 0, &none, true},
        {&unknown, 0, &none, false},   {&exitOne, 1, &none, true},   {&clean, 1, &marks, false},
        {&exitOne, 2, &none, false},   {&clean, 2, &marks, true},    {&notStarted, 2, &none, true},
        {&stopped, 0, &marks, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OutcomeOf(*c.result, false, c.failure, *c.marks).failed, c.failed)
            << c.failure << ' ' << c.marks->size() << ' ' << c.result->exitCode.value_or(-1);
    }
}

RunResult Ended(std::optional<int32_t> exitCode) {
    RunResult r;
    r.exitCode = exitCode;
    return r;
}

TEST(BuildOutcome, AFailureIsAnErrorLineANonZeroExitCodeNoStartOrProductsNotInPlace) {
    RunResult notStarted;
    notStarted.startError = "見つかりません";
    RunResult stopped = Ended(std::nullopt);
    stopped.stopped = true;
    const std::vector<ErrorMark> none;
    const std::vector<ErrorMark> oneError = {MarkOf(Severity::Error)};
    const std::vector<ErrorMark> threeErrors(3, MarkOf(Severity::Error));
    struct Case {
        const char* what;
        RunResult result;
        const std::vector<ErrorMark>* marks;
        bool productsFailed;
        bool failed;
    };
    const Case cases[] = {
        {"exit code 0, no error line", Ended(0), &none, false, false},
        {"exit code unknown, no error line", Ended(std::nullopt), &none, false, false},
        {"exit code 0, an error line", Ended(0), &oneError, false, true},
        {"exit code 1, no error line", Ended(1), &none, false, true},
        {"negative exit code", Ended(-1), &none, false, true},
        {"the .obj did not become the .hex", Ended(0), &none, true, true},
        {"exit code 0, no error line, no product", Ended(0), &none, false, true},
        {"exit code 1, no product", Ended(1), &none, false, true},
        {"could not start", notStarted, &none, false, true},
        {"stopped by the user", stopped, &threeErrors, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string absent = std::string(c.what).ends_with("no product") ? "C:\\p\\a.hex" : "";
        const BuildOutcome outcome = OutcomeOf(c.result, false, 0, *c.marks, c.productsFailed, absent);
        EXPECT_EQ(outcome.failed, c.failed);
        EXPECT_EQ(outcome.stopped, c.result.stopped);
        EXPECT_EQ(outcome.marks.errors, static_cast<int>(c.marks->size()));
    }
}

TEST(BuildOutcome, AMissingProductIsSaidOnlyWhereTheRuleAloneWouldHaveCalledTheBuildGood) {
    const std::vector<ErrorMark> none;
    const std::vector<ErrorMark> oneError = {MarkOf(Severity::Error)};
    const std::string hex = "C:\\p\\a.hex";
    const BuildOutcome clean = OutcomeOf(Ended(0), false, 0, none, false, hex);
    EXPECT_TRUE(clean.failed);
    EXPECT_EQ(clean.unmadeProduct, hex);
    EXPECT_EQ(WorkPanelText(clean), "a.hex 未作成") << "QUELMAR's pane says nothing: the status bar says it";
    BuildOutcome summarised = clean;
    summarised.summarised = true;
    EXPECT_EQ(WorkPanelText(summarised), "") << "the others sum up the marks; their pane says it";

    // Errors, a failed exit (by the rule in use) or a product not put in place say why already.
    EXPECT_EQ(OutcomeOf(Ended(0), false, 0, oneError, false, hex).unmadeProduct, "");
    EXPECT_EQ(OutcomeOf(Ended(1), false, 0, none, false, hex).unmadeProduct, "");
    EXPECT_EQ(OutcomeOf(Ended(0), false, 0, none, true, hex).unmadeProduct, "");
    // MPASM's exit code says nothing: by its rule an exit code of 1 was a good run.
    EXPECT_EQ(OutcomeOf(Ended(1), false, 2, none, false, hex).unmadeProduct, hex);
    EXPECT_FALSE(OutcomeOf(Ended(0), false, 0, none, false, "").failed);
    EXPECT_EQ(WorkPanelText(OutcomeOf(Ended(0), false, 0, none, false, "")), std::nullopt);
}

}  // namespace
