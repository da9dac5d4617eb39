#include "settings/settings_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/profile.h"

namespace {

const char kFreshFile[] =
    "[Position]\r\n"
    "Top=0\r\n"
    "Left=0\r\n"
    "Width=600\r\n"
    "Height=380\r\n"
    "SHeight=20\r\n"
    "SWidth=131\r\n"
    "[Font]\r\n"
    "BColor=16384\r\n"
    "Name=ＭＳ ゴシック\r\n"
    "Color=16777215\r\n"
    "Size=10\r\n"
    "Bold=0\r\n"
    "Italic=0\r\n"
    "Underline=0\r\n"
    "StrikeOut=0\r\n"
    "SizeLB=9\r\n"
    "[Setting]\r\n"
    "CompilerPath=\r\n"
    "EditorPath=\r\n"
    "EditorArg=%F\r\n"
    "HideFlag=0\r\n"
    "MifesFlag=0\r\n"
    "ObjConv=1\r\n"
    "DspCmdLine=0\r\n"
    "DspFnamOnly=0\r\n"
    "ProjectFile=\r\n";

TEST(SettingsFormat, MissingFileGivesDefaultsAndAFreshFileHasEveryKeyInOrder) {
    const Settings s = ReadSettings(Profile());
    EXPECT_EQ(s.windowLeft, 0);
    EXPECT_EQ(s.windowTop, 0);
    EXPECT_EQ(s.windowWidth, 600);
    EXPECT_EQ(s.windowHeight, 380);
    EXPECT_EQ(s.paneFont.face, "ＭＳ ゴシック");
    EXPECT_EQ(s.paneFont.face, "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");
    EXPECT_EQ(s.paneBackColor, 0x4000u);
    EXPECT_EQ(s.paneFont.color, 0xFFFFFF);
    EXPECT_EQ(s.paneFont.sizePoints, 10);
    EXPECT_EQ(s.listFontSize, 9);
    EXPECT_EQ(s.editorArgs, "%F");
    EXPECT_TRUE(s.renameObjToHex);
    EXPECT_FALSE(s.hidemaruLineNumbers || s.quoteWholeEditorArgs || s.echoAssemblerCommand || s.listFileNamesOnly);

    Profile p;
    WriteSettings(p, s);
    EXPECT_EQ(p.Serialize(), kFreshFile);
}

TEST(SettingsFormat, StoredValuesLoadAsTheyAreMeant) {
    const Profile p = Profile::Parse(
        "[Font]\nSize=0x1F\nBold=2\nItalic=yes\nName=Courier New\nBColor=0xFF\n"
        "[Setting]\nHideFlag=1\nMifesFlag=1\nObjConv=0\nEditorArg=-j%L \"%F\"\n"
        "ProjectFile=C:\\表\\a.prj\n"
        "[Position]\nLeft=-8\nTop=-8\nWidth=abc\n");
    const Settings s = ReadSettings(p);
    EXPECT_EQ(s.paneFont.sizePoints, 31);
    EXPECT_TRUE(s.paneFont.bold);
    EXPECT_FALSE(s.paneFont.italic);  // no integer: the default
    EXPECT_EQ(s.paneFont.face, "Courier New");
    EXPECT_EQ(s.paneBackColor, 255u);
    EXPECT_TRUE(s.hidemaruLineNumbers);
    EXPECT_TRUE(s.quoteWholeEditorArgs);
    EXPECT_FALSE(s.renameObjToHex);
    EXPECT_EQ(s.editorArgs, "-j%L \"%F\"");
    EXPECT_EQ(s.projectFile, "C:\\表\\a.prj");
    EXPECT_EQ(s.windowLeft, -8);
    EXPECT_EQ(s.windowTop, -8);
    EXPECT_EQ(s.windowWidth, 600);
}

TEST(SettingsFormat, SavingOverAFileUpdatesInPlaceAndKeepsForeignKeys) {
    Profile p = Profile::Parse(
        "; mine\n[Font]\nBold=2\nMyKey=x\n[Setting]\nProjectFile=C:\\old.prj\n[Extra]\na=b\n");
    Settings s = ReadSettings(p);
    s.projectFile.clear();
    WriteSettings(p, s);
    const Profile back = Profile::Parse(p.Serialize());
    EXPECT_EQ(back.ReadString("Font", "Bold", ""), "1");  // 2 is written back as 1
    EXPECT_EQ(back.ReadString("Font", "MyKey", ""), "x");
    EXPECT_EQ(back.ReadString("Extra", "a", ""), "b");
    EXPECT_TRUE(back.HasKey("Setting", "ProjectFile"));
    EXPECT_EQ(back.ReadString("Setting", "ProjectFile", "def"), "");
    const std::string text = p.Serialize();
    EXPECT_EQ(text.rfind("; mine\r\n[Font]\r\nBold=1\r\nMyKey=x\r\nBColor=16384\r\n", 0), 0u);
    EXPECT_LT(text.find("[Extra]"), text.find("[Position]"));  // new section at the end
}

TEST(SettingsFormat, MainWindowPlacement) {
    struct Case {
        int left, top, width, height;
        int expectedLeft, expectedTop;
        bool centred;
    };
    const Case cases[] = {
        {100, 50, 600, 380, 100, 50, false},
        {954, 0, 600, 380, 954, 0, false},    // left = 1024 - 70: stays
        {955, 0, 600, 380, 212, 194, true},   // one pixel more: centred
        {0, 698, 600, 380, 0, 698, false},    // top = 768 - 70
        {0, 699, 601, 381, 211, 193, true},
        {5000, 5000, 2000, 1000, 0, 0, true}, // larger than the screen: not above 0,0
        {-8, -8, 1040, 784, 0, 0, false},     // closed while maximised
        {-300, 100, 600, 380, 0, 100, false},
        {900, -20, 5000, 380, 900, 0, false}, // width plays no part in the test
    };
    for (const Case& c : cases) {
        const Placement p = PlaceMainWindow(c.left, c.top, c.width, c.height, 1024, 768);
        EXPECT_EQ(p.left, c.expectedLeft) << c.left << "," << c.top;
        EXPECT_EQ(p.top, c.expectedTop) << c.left << "," << c.top;
        EXPECT_EQ(p.centred, c.centred) << c.left << "," << c.top;
    }
}

TEST(SettingsFormat, RecentProjectsHaveTheirOwnSectionOnlyOnceThereAreAny) {
    Profile p = Profile::Parse(kFreshFile);
    Settings s = ReadSettings(p);
    EXPECT_TRUE(s.recentProjects.empty());
    WriteSettings(p, s);
    EXPECT_EQ(p.Serialize(), kFreshFile) << "a file without recent projects keeps its form";

    s.recentProjects = {"C:\\表\\b.prj", "C:\\a.prj"};
    WriteSettings(p, s);
    const std::string written = p.Serialize();
    EXPECT_EQ(written, std::string(kFreshFile) +
                           "[Recent]\r\nFile1=C:\\表\\b.prj\r\nFile2=C:\\a.prj\r\nFile3=\r\nFile4=\r\n"
                           "File5=\r\nFile6=\r\nFile7=\r\nFile8=\r\n");
    EXPECT_EQ(ReadSettings(Profile::Parse(written)).recentProjects, s.recentProjects);

    // Emptied again, the section stays with empty values rather than old ones.
    s.recentProjects.clear();
    WriteSettings(p, s);
    EXPECT_TRUE(ReadSettings(p).recentProjects.empty());
    EXPECT_TRUE(p.HasKey(kRecentSection, "File1"));
}

TEST(SettingsFormat, RecentProjectsSkipEmptyAndMissingKeysAndStopAtEight) {
    std::string file = "[Recent]\r\nFile2=b.prj\r\nFile1=\r\nFile4=d.prj\r\n";
    for (int n = 5; n <= 9; ++n) file += "File" + std::to_string(n) + "=" + std::to_string(n) + ".prj\r\n";
    EXPECT_EQ(ReadSettings(Profile::Parse(file)).recentProjects,
              (std::vector<std::string>{"b.prj", "d.prj", "5.prj", "6.prj", "7.prj", "8.prj"}));
}

}  // namespace

TEST(SettingsFormat, BuildKeysAreWrittenOnlyOnceTheyAreUsed) {
    Profile p = Profile::Parse(kFreshFile);
    Settings s = ReadSettings(p);
    EXPECT_EQ(s.showExitCode, -1) << "absent: as the assembler in use has it";
    EXPECT_EQ(s.assemblerChoice, 0);
    WriteSettings(p, s);
    EXPECT_EQ(p.Serialize(), kFreshFile) << "a file without the build section keeps its form";

    s.showExitCode = true;
    WriteSettings(p, s);
    const std::string written = p.Serialize();
    EXPECT_EQ(written, std::string(kFreshFile) + "[Build]\r\nShowExitCode=1\r\n");
    EXPECT_EQ(ReadSettings(Profile::Parse(written)).showExitCode, 1);

    // Turned off again, the key stays and says so.
    s.showExitCode = false;
    WriteSettings(p, s);
    EXPECT_EQ(p.Serialize(), std::string(kFreshFile) + "[Build]\r\nShowExitCode=0\r\n");
}

TEST(SettingsFormat, TheAssemblerAndItsMasksRoundTrip) {
    Profile p = Profile::Parse(kFreshFile);
    Settings s = ReadSettings(p);
    s.assemblerChoice = 3;
    s.custom.args = "-q %F";
    s.custom.listFile = "%B.lst";
    s.custom.masks[0] = {"Error[*] %F %L : *", 0};
    s.custom.masks[7] = {"%F:%L:%C: warning: *", 1};
    WriteSettings(p, s);
    const std::string written = p.Serialize();
    EXPECT_EQ(written, std::string(kFreshFile) +
                           "[Build]\r\nAssembler=3\r\nCustomArgs=-q %F\r\nCustomListFile=%B.lst\r\n"
                           "CustomProduct=%B.hex\r\nPattern1=Error[*] %F %L : *\r\n"
                           "Pattern8=%F:%L:%C: warning: *\r\nSeverity8=1\r\n");
    const Settings read = ReadSettings(Profile::Parse(written));
    EXPECT_EQ(read.assemblerChoice, 3);
    EXPECT_EQ(read.custom.args, "-q %F");
    EXPECT_EQ(read.custom.listArgs, "");
    EXPECT_EQ(read.custom.listFile, "%B.lst");
    EXPECT_EQ(read.custom.masks[0].mask, "Error[*] %F %L : *");
    EXPECT_EQ(read.custom.masks[7].mask, "%F:%L:%C: warning: *");
    EXPECT_EQ(read.custom.masks[7].severity, 1);
    EXPECT_EQ(read.custom.masks[3].mask, "");
}

TEST(SettingsFormat, TheStoredSeverityAndFailureRuleDecodeWithUnknownNumbersAsTheFirstChoice) {
    const struct {
        int stored;
        Severity severity;
        FailureRule failure;
    } cases[] = {
        {0, Severity::Error, FailureRule::ExitCodeOrErrors},
        {1, Severity::Warning, FailureRule::ExitCodeOnly},
        {2, Severity::Message, FailureRule::ErrorsOnly},
        {3, Severity::Error, FailureRule::ExitCodeOrErrors},
        {-1, Severity::Error, FailureRule::ExitCodeOrErrors},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SeverityOf(c.stored), c.severity) << c.stored;
        EXPECT_EQ(FailureRuleOf(c.stored), c.failure) << c.stored;
    }
}

TEST(SettingsFormat, ToolsHaveTheirOwnSectionOnlyOnceThereAreAny) {
    Profile p = Profile::Parse(kFreshFile);
    Settings s = ReadSettings(p);
    EXPECT_EQ(s.afterMakeTool, 0);
    WriteSettings(p, s);
    EXPECT_EQ(p.Serialize(), kFreshFile) << "a file without tools keeps its form";

    s.tools[0] = {"書き込み", "C:\\PICkit 2\\pk2cmd.exe", "-PPIC16F84A -F%H -M"};
    s.afterMakeTool = 1;
    WriteSettings(p, s);
    const std::string written = p.Serialize();
    EXPECT_EQ(written, std::string(kFreshFile) +
                           "[Tools]\r\nName1=書き込み\r\nCommand1=C:\\PICkit 2\\pk2cmd.exe\r\n"
                           "Args1=-PPIC16F84A -F%H -M\r\nAfterMake=1\r\n");
    const Settings read = ReadSettings(Profile::Parse(written));
    EXPECT_EQ(read.tools[0].name, "書き込み");
    EXPECT_EQ(read.tools[0].command, "C:\\PICkit 2\\pk2cmd.exe");
    EXPECT_EQ(read.tools[0].args, "-PPIC16F84A -F%H -M");
    EXPECT_EQ(read.afterMakeTool, 1);

    // Removed again, the keys stay, emptied.
    s.tools[0] = {};
    s.afterMakeTool = 0;
    WriteSettings(p, s);
    EXPECT_EQ(p.Serialize(), std::string(kFreshFile) + "[Tools]\r\nName1=\r\nCommand1=\r\nArgs1=\r\nAfterMake=0\r\n");
}

TEST(SettingsFormat, TheCustomProductIsANewProfilesAndAnEarlierProfileExpectsNone) {
    EXPECT_EQ(ReadSettings(Profile::Parse(kFreshFile)).custom.product, "%B.hex");
    const std::string earlier = std::string(kFreshFile) + "[Build]\r\nAssembler=3\r\nCustomArgs=-q %F\r\n";
    Profile p = Profile::Parse(earlier);
    Settings s = ReadSettings(p);
    EXPECT_EQ(s.custom.product, "") << "its builds went on without a product";
    WriteSettings(p, s);
    EXPECT_EQ(ReadSettings(Profile::Parse(p.Serialize())).custom.product, "");
    s.custom.product = "%B.hex";
    WriteSettings(p, s);
    EXPECT_EQ(p.Serialize(), earlier + "CustomProduct=%B.hex\r\n");
    EXPECT_EQ(ReadSettings(Profile::Parse(p.Serialize())).custom.product, "%B.hex");
    // Masks alone are a profile in use too.
    EXPECT_EQ(ReadSettings(Profile::Parse(std::string(kFreshFile) + "[Build]\r\nPattern1=%F:%L:*\r\n")).custom.product, "");
}

TEST(SettingsFormat, AToolchainChosenOnThePageOfAnEarlierVersionRunsAsItDid) {
    // Earlier versions filled the custom fields from the entry and ran by them.
    const std::string entrysOwn = std::string(kFreshFile) +
                                  "[Build]\r\nAssembler=6\r\nCustomArgs=-mcpu=%V %F\r\nPattern1=%F:%L:%C: error: *\r\n"
                                  "Pattern2=%F:%L:%C: warning: *\r\nSeverity2=1\r\nPattern3=%F:%L:%C: advisory: *\r\n"
                                  "Severity3=2\r\nPattern4=%F:%L: error: *\r\nPattern5=%F:%L: warning: *\r\nSeverity5=1\r\n"
                                  "Pattern6=%F:%L: advisory: *\r\nSeverity6=2\r\n";
    Settings s = ReadSettings(Profile::Parse(entrysOwn));
    EXPECT_EQ(s.assemblerChoice, 6) << "unchanged: the entry's own profile, as it is now";
    EXPECT_EQ(s.showExitCode, -1);

    const std::string changed = std::string(kFreshFile) +
                                "[Build]\r\nAssembler=4\r\nCustomArgs=/q /x- %F\r\nCustomErrorFile=%B.ERR\r\n"
                                "CustomFailure=2\r\nPattern1=Error[*] %F %L : *\r\n";
    Profile p = Profile::Parse(changed);
    s = ReadSettings(p);
    EXPECT_EQ(s.assemblerChoice, 3) << "the changed fields go on being what runs";
    EXPECT_EQ(s.custom.args, "/q /x- %F");
    EXPECT_EQ(s.custom.product, "");
    EXPECT_EQ(s.showExitCode, 1) << "on, as it was with the toolchain";

    // Written since, the custom fields are the user's own beside a chosen toolchain.
    s.assemblerChoice = 4;
    WriteSettings(p, s);
    EXPECT_NE(p.Serialize().find("CustomApart=1\r\n"), std::string::npos);
    const Settings again = ReadSettings(Profile::Parse(p.Serialize()));
    EXPECT_EQ(again.assemblerChoice, 4);
    EXPECT_EQ(again.custom.args, "/q /x- %F");
}
