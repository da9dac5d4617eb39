#include "firmware/source_facts.h"

#include <gtest/gtest.h>

TEST(SourceFacts, FindsTheFirstDirectiveThatNamesADevice) {
    struct Case {
        std::string source;
        std::string device;
    };
    const Case cases[] = {
        {"\tlist p=16f84a\n", "16f84a"},
        {"\tLIST P=16F84A, R=DEC\n", "16F84A"},
        {"  list r=dec, p = 16F628A ; the chip\n", "16F628A"},
        {"\tlist\tr=hex\n\tprocessor 18f452\n", "18f452"},
        {"\tPROCESSOR PIC16F1847\r\n", "PIC16F1847"},
        {"#include <p16f84a.inc>\n", "p16f84a"},
        {"\t#include \"P18F452.INC\"\n", "P18F452"},
        {"\tinclude <header\\p16f628a.inc>\n", "p16f628a"},
        {"#include<p16f88.inc>\n", "p16f88"},
        {"#include <xc.inc>\n#include \"macros.inc\"\n\tprocessor 16f877a\n", "16f877a"},
        {"; list p=16f84a\n\tnop ; processor 16f628\n\tlist p=12f675\n", "12f675"},
        {"start\tlist p=16f88\n", "16f88"},
        {"\tprocessor 16f84a\n\tlist p=16f628\n", "16f84a"},
        {"\tmovlw 1\n\tend\n", ""},
        {"\tlist r=dec\n", ""},
        {"", ""},
        {std::string(64 * 1024, '\n') + "\tlist p=16f84a\n", ""},
        {std::string(64 * 1024 - 15, '\n') + "\tlist p=16f84a\n", "16f84a"},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceNamedInSource(c.source), c.device) << c.source.substr(0, 80);
}

TEST(SourceFacts, TheDeviceFieldComesBeforeTheSource) {
    EXPECT_EQ(BuildDeviceName(" PIC16F628A ", "\tlist p=16f84a\n"), "PIC16F628A");
    EXPECT_EQ(BuildDeviceName("", "\tlist p=16f84a\n"), "16f84a");
    EXPECT_EQ(BuildDeviceName(" \t ", "\tlist p=16f84a\n"), "16f84a");
    EXPECT_EQ(BuildDeviceName("  ", "\tnop\n"), "");
}

TEST(SourceFacts, SeesWhetherTheSourceClearsTheWatchdog) {
    EXPECT_TRUE(SourceClearsWatchdog("loop\tclrwdt\n\tgoto loop\n"));
    EXPECT_TRUE(SourceClearsWatchdog("\tCLRWDT\n"));
    EXPECT_TRUE(SourceClearsWatchdog("while (1) { CLRWDT(); }\n"));
    EXPECT_FALSE(SourceClearsWatchdog("loop\tgoto loop\n\tclrw\n"));
    EXPECT_FALSE(SourceClearsWatchdog(""));
}
