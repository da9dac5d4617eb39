// What a good build's product tells: a damaged .hex fails the build, an image beyond the
// device holds back the tool after the make, the summary and the configuration lines go to
// the pane (QUELMAR: all into the status bar's text).
#include "assembler/firmware_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex_writer.h"

namespace {

// A 16F84A image: words (two bytes each, low first) at word addresses.
std::string Words(std::initializer_list<std::pair<uint32_t, uint16_t>> words) {
    std::string text;
    for (const auto& [address, value] : words) {
        const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
        text += HexRecord(0x00, address * 2, bytes, 2);
    }
    return text + ":00000001FF\n";
}

const std::string kSummary = "プログラム 1 / 1024 ワード（0%）";
const std::string kConfigured = "0x2007 = 0x3FF1: FOSC=XT WDTE=OFF PWRTE=ON CP=OFF";

struct Case {
    const char* name;
    std::string hex;
    std::string device;
    std::string source = "\tlist p=16f84a\n\tnop\n";
    std::vector<std::string> output;
    bool failed = false;
    bool toolMayRun = true;
    std::vector<std::string> pane;
    std::string summary;
};

TEST(FirmwareReport, DecidesWhatThePaneSaysAndWhetherTheToolMayRun) {
    const std::string outside = "HEX ファイルのアドレス 0x0400 は PIC16F84A のメモリにありません（PIC16F84A: 0x0000-0x03FF）。"
                                "メイク後のツールは実行しませんでした";
    const Case cases[] = {
        {"configured", Words({{0, 0x0000}, {0x2007, 0x3FF1}}), "", "\tlist p=16f84a\n", {}, false, true,
         {kSummary, kConfigured}, kSummary},
        {"past the device", Words({{0x0400, 0x0000}, {0x2007, 0x3FF1}}), "", "\tlist p=16f84a\n", {}, false, false,
         {outside, "プログラム 0 / 1024 ワード（0%）", kConfigured}, "プログラム 0 / 1024 ワード（0%）"},
        {"no configuration word", Words({{0, 0x0000}}), "", "\tlist p=16f84a\n", {}, false, true,
         {kSummary, "0x2007 = 0x3FFF: FOSC=EXTRC WDTE=ON PWRTE=OFF CP=OFF（未設定）",
          "注意: HEX ファイルにコンフィグレーションワードがありません（チップは消去状態の値で動きます）",
          "注意: ウォッチドッグタイマーが有効（WDTE=ON）ですが、ソースに clrwdt がありません"},
         kSummary},
        {"the watchdog cleared", Words({{0, 0x0064}, {0x2007, 0x3FF5}}), "", "\tlist p=16f84a\n\tclrwdt\n", {}, false,
         true, {kSummary, "0x2007 = 0x3FF5: FOSC=XT WDTE=ON PWRTE=ON CP=OFF"}, kSummary},
        {"the device field wins", Words({{0, 0x0000}}), "　16F84A ", "\tlist p=18f452\n", {}, false, true,
         {kSummary, "0x2007 = 0x3FFF: FOSC=EXTRC WDTE=ON PWRTE=OFF CP=OFF（未設定）",
          "注意: HEX ファイルにコンフィグレーションワードがありません（チップは消去状態の値で動きます）",
          "注意: ウォッチドッグタイマーが有効（WDTE=ON）ですが、ソースに clrwdt がありません"},
         kSummary},
        {"unknown device", Words({{0x8000, 0x1234}}), "", "\tnop\n", {}, false, true,
         {"デバイス不明、HEX のデータ 2 バイト"}, "デバイス不明、HEX のデータ 2 バイト"},
        {"RAM reported", Words({{0, 0x0000}, {0x2007, 0x3FF1}}), "16f84a", "",
         {"Memory Summary:", "    Data space           used     5h (     5) of    44h bytes   (  7.4%)"}, false, true,
         {kSummary + "、RAM 5 / 68 バイト（7%）", kConfigured}, kSummary + "、RAM 5 / 68 バイト（7%）"},
        {"damaged", ":00000001FF\n:0400000012345678\n", "", "", {}, true, false, {"C:\\p\\a.hex の 2 行目: 終了レコードの後に行があります"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FirmwareFacts facts;
        facts.product = "C:\\p\\a.hex";
        facts.hex = c.hex;
        facts.device = c.device;
        facts.source = c.source;
        facts.output = c.output;
        const FirmwareReport report = ReportFirmware(facts);
        EXPECT_EQ(report.failed, c.failed);
        EXPECT_EQ(report.toolMayRun, c.toolMayRun);
        EXPECT_EQ(report.paneLines, c.pane);
        EXPECT_EQ(report.summary, c.summary);
    }
}

TEST(FirmwareReport, QuelmarsPaneGetsNothingAndTheStatusBarOneText) {
    FirmwareFacts facts;
    facts.product = "C:\\p\\a.hex";
    facts.paneHoldsOutputAlone = true;
    facts.source = "\tlist p=16f84a\n";
    const std::string image = Words({{0, 0x0000}, {0x2007, 0x3FF1}});
    facts.hex = image;
    FirmwareReport report = ReportFirmware(facts);
    EXPECT_TRUE(report.paneLines.empty());
    EXPECT_EQ(report.summary, kSummary + "　" + kConfigured);

    const std::string past = Words({{0x0400, 0x0000}, {0x2007, 0x3FF1}});
    facts.hex = past;
    report = ReportFirmware(facts);
    EXPECT_FALSE(report.toolMayRun);
    EXPECT_EQ(report.summary.rfind("HEX ファイルのアドレス 0x0400 は PIC16F84A", 0), 0u) << report.summary;

    facts.hex = ":0000000AF6\n";
    report = ReportFirmware(facts);
    EXPECT_TRUE(report.failed);
    EXPECT_TRUE(report.paneLines.empty());
    EXPECT_EQ(report.summary.rfind("a.hex の 1 行目: ", 0), 0u) << report.summary;

    facts.hex = {};
    facts.tooBig = true;
    report = ReportFirmware(facts);
    EXPECT_TRUE(report.failed);
    EXPECT_EQ(report.summary, "a.hex は 16 MiB を超えるため HEX ファイルとして読めません");
}

TEST(FirmwareReport, AsciiLinesKeepWhatTheToolchainsPrint) {
    EXPECT_EQ(AsciiLines(u"Program space used\r\n\r\nエラー x\nlast"),
              (std::vector<std::string>{"Program space used", " x", "last"}));
    EXPECT_TRUE(AsciiLines(u"").empty());
}

}  // namespace
