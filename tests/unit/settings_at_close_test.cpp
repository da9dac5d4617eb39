#include "app/settings_at_close.h"

#include <gtest/gtest.h>

namespace {

TEST(ChangedSinceRead, OnlyAFileThereNowWithOtherBytes) {
    const SettingsFileSnapshot missing{FileRead::Missing, ""};
    const SettingsFileSnapshot unreadable{FileRead::Unreadable, ""};
    const SettingsFileSnapshot a{FileRead::Read, "[Setting]\r\nEditorArg=%F\r\n"};
    const SettingsFileSnapshot b{FileRead::Read, "[Setting]\r\nEditorArg=-j%L %F\r\n"};
    const SettingsFileSnapshot empty{FileRead::Read, ""};
    const struct {
        const char* what;
        SettingsFileSnapshot atStart, now;
        bool changed;
    } rows[] = {
        {"the same bytes", a, a, false},
        {"other bytes", a, b, true},
        {"emptied", a, empty, true},
        {"made since a start without it", missing, a, true},
        {"made empty since", missing, empty, true},
        {"still missing", missing, missing, false},
        {"deleted since", a, missing, false},
        {"unreadable now", a, unreadable, false},
    };
    for (const auto& row : rows) EXPECT_EQ(ChangedSinceRead(row.atStart, row.now), row.changed) << row.what;
}

TEST(DecideSettingsAtClose, AsksBeforeReplacingWhatWasNotRead) {
    using A = SettingsAtClose;
    const struct {
        bool unreadable, changed, edited, mayAsk;
        SettingsAtClose decision;
    } rows[] = {
        {false, false, false, true, A::Write},
        {false, false, true, true, A::Write},
        {false, false, false, false, A::Write},
        {false, true, false, true, A::AskChangedReplaced},
        {false, true, true, true, A::AskChangedReplaced},
        {false, true, true, false, A::Keep},
        {true, false, false, true, A::Keep},
        {true, false, true, true, A::AskUnreadReplaced},
        {true, false, true, false, A::Keep},
        {true, true, true, true, A::AskUnreadReplaced},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DecideSettingsAtClose({row.unreadable, row.changed, row.edited, row.mayAsk}), row.decision)
            << row.unreadable << row.changed << row.edited << row.mayAsk;
    }
}

}  // namespace
