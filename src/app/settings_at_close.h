#pragma once
// Whether the close may replace the settings file. The file is the user's too: the guide
// tells them to edit it in Notepad, also while the program runs. What the program did not read
// is never replaced unasked: a file that could not be read at start, or one that another
// program changed since.
#include <string>

#include "platform/file_io.h"

// The settings file as a whole-file read found it.
struct SettingsFileSnapshot {
    FileRead::Outcome outcome = FileRead::Missing;
    std::string bytes;  // for Read
};

// Another program wrote the file since atStart: it is there now and holds other bytes, or it
// was not there then. A file deleted since, or unreadable now (the write will say so), was
// not written over by anyone.
bool ChangedSinceRead(const SettingsFileSnapshot& atStart, const SettingsFileSnapshot& now);

struct SettingsCloseState {
    bool unreadableAtStart;  // the file was there at start but could not be read
    bool changedOnDisk;      // ChangedSinceRead
    bool editedByUser;       // the user changed a setting since the start
    bool mayAsk;             // a close the user started; not a log-off
};

enum class SettingsAtClose {
    Write,
    Keep,               // the file stays as it is
    AskUnreadReplaced,  // "...は起動時に読み込めませんでした。\r\n変更した設定で置き換えますか？"
    AskChangedReplaced, // "...は起動後にほかのプログラムで変更されています。\r\n..."
};

// An unread file is replaced only by settings the user changed, after asking; a file changed
// by another program only after asking; nothing is asked when asking is not possible, and the
// file is then kept.
SettingsAtClose DecideSettingsAtClose(const SettingsCloseState& state);
