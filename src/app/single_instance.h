#pragma once
// What the start learns from creating the program's named mutex.
#include <string>

enum class InstanceCheck {
    First,      // the mutex is new: this is the only instance
    Duplicate,  // another instance holds it (also when it belongs to another user's process
                // that this one may not open)
    Unknown,    // the mutex could not be made: the guard cannot tell
};

// created: the handle came back; lastError: GetLastError() right after the call
// (ERROR_ALREADY_EXISTS 183, ERROR_ACCESS_DENIED 5).
InstanceCheck ClassifyInstanceMutex(bool created, unsigned long lastError);

// The notice when the guard cannot tell: the start goes on, and the user knows why a second
// window may open.
std::string UnknownInstanceText(unsigned long lastError);
