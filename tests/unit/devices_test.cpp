#include "firmware/devices.h"

#include <gtest/gtest.h>

#include <string>

TEST(Devices, FindsADeviceByAnyFormOfItsName) {
    const char* forms[] = {"PIC16F84A", "16f84a", "p16f84a", "P16F84A", "pic16f84a", "  16F84a\t", "Pic16F84A"};
    for (const char* form : forms) {
        const auto device = FindDevice(form);
        ASSERT_TRUE(device) << form;
        EXPECT_EQ(device->name, "PIC16F84A") << form;
    }
    for (const char* unknown : {"", "   ", "16F84AB", "PIC16F8", "xyz", "pp16f84a", "PIC16CXX"})
        EXPECT_FALSE(FindDevice(unknown)) << unknown;
}

TEST(Devices, KnowsEachFamilysMemoryInItsOwnUnits) {
    struct Case {
        const char* name;
        DeviceFamily family;
        uint32_t programLast;
        AddressRange id, config, eeprom;
        uint32_t highest;
    };
    const Case cases[] = {
        {"PIC10F200", DeviceFamily::Baseline, 0xFF, {0x100, 0x103}, {0xFFF, 0xFFF}, {}, 0xFF},
        {"PIC16F84A", DeviceFamily::Midrange, 0x3FF, {0x2000, 0x2003}, {0x2007, 0x2007}, {0x2100, 0x213F}, 0x213F},
        {"PIC16F1847", DeviceFamily::Enhanced, 0x1FFF, {0x8000, 0x8003}, {0x8007, 0x8008}, {0xF000, 0xF0FF}, 0xF0FF},
        {"PIC18F452", DeviceFamily::Pic18, 0x7FFF, {0x200000, 0x200007}, {0x300000, 0x30000D}, {0xF00000, 0xF000FF}, 0xF000FF},
        {"PIC17C44", DeviceFamily::Pic17, 0x1FFF, {}, {0xFE00, 0xFE0F}, {}, 0x1FFF},
    };
    for (const Case& c : cases) {
        const auto device = FindDevice(c.name);
        ASSERT_TRUE(device) << c.name;
        EXPECT_EQ(device->family, c.family) << c.name;
        EXPECT_EQ(device->program.first, 0u) << c.name;
        EXPECT_EQ(device->program.last, c.programLast) << c.name;
        EXPECT_EQ(device->id.Empty() ? 0 : device->id.first, c.id.Empty() ? 0 : c.id.first) << c.name;
        EXPECT_EQ(device->id.Size(), c.id.Size()) << c.name;
        EXPECT_EQ(device->config.first, c.config.first) << c.name;
        EXPECT_EQ(device->config.last, c.config.last) << c.name;
        EXPECT_EQ(device->eeprom.Size(), c.eeprom.Size()) << c.name;
        if (!c.eeprom.Empty()) {
            EXPECT_EQ(device->eeprom.first, c.eeprom.first) << c.name;
        }
        EXPECT_EQ(device->highestAddress, c.highest) << c.name;
    }
}

TEST(Devices, TheGeneratedTableIsSortedByName) {
    for (std::size_t i = 1; i < kDeviceRowCount; ++i)
        EXPECT_LT(std::string(kDeviceStrings + kDeviceRows[i - 1].name), std::string(kDeviceStrings + kDeviceRows[i].name));
}

TEST(Devices, WritesAddressesAsASourceDoes) {
    EXPECT_EQ(FormatDeviceAddress(0x400), "0x0400");
    EXPECT_EQ(FormatDeviceAddress(0x300001), "0x300001");
}
