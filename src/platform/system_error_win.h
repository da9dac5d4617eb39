#pragma once
// The system's own words for why a call failed.
#include <string>

// The system's text for an error code (GetLastError), in code page 932, without its line break.
std::string SystemErrorText(unsigned long code);
