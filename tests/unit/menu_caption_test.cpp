#include "platform/menu_caption.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuCaption, NumbersTheEntryAndKeepsAmpersands) {
    EXPECT_EQ(NumberedMenuCaption(1, "C:\\prj\\a.prj"), "&1 C:\\prj\\a.prj");
    EXPECT_EQ(NumberedMenuCaption(8, "C:\\R&D\\a&&b.prj"), "&8 C:\\R&&D\\a&&&&b.prj");
    EXPECT_EQ(NumberedMenuCaption(2, "C:\\表\\x.prj"), "&2 C:\\表\\x.prj");
}

}  // namespace
