#pragma once
// A file or folder dropped on a window from Explorer, as the form layer reports it.
#include <string>

struct DroppedFile {
    std::string path;    // code page 932; a character it cannot write comes out as '?'
    bool folder = false;
    bool representable = true;  // the name can be written in code page 932 as it is
};
