#include "app/single_instance.h"

#include <gtest/gtest.h>

namespace {

TEST(ClassifyInstanceMutex, OnlyAFailureOtherThanAccessDeniedIsUnknown) {
    struct Case {
        bool created;
        unsigned long lastError;
        InstanceCheck expected;
    };
    const Case cases[] = {
        {true, 0, InstanceCheck::First},
        {true, 183, InstanceCheck::Duplicate},   // ERROR_ALREADY_EXISTS
        {false, 5, InstanceCheck::Duplicate},    // ERROR_ACCESS_DENIED: an elevated instance holds it
        {false, 6, InstanceCheck::Unknown},      // ERROR_INVALID_HANDLE: the name is taken by another kind
        {false, 8, InstanceCheck::Unknown},      // ERROR_NOT_ENOUGH_MEMORY
        {false, 183, InstanceCheck::Unknown},    // no handle, whatever the error says
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyInstanceMutex(c.created, c.lastError), c.expected) << c.created << " " << c.lastError;
}

TEST(ClassifyInstanceMutex, TheUnknownNoticeNamesTheError) {
    EXPECT_EQ(UnknownInstanceText(6), "２重起動の確認ができません（エラー 6）\r\nこのまま起動します");
}

}  // namespace
