#pragma once
// The assembler's command line. Texts are code page 932.
#include <string>

// "<assembler> "<source>"" plus " obj_list" for a listing. An assembler path with a blank is
// quoted, so that C:\Program Files\... is not taken for C:\Program.exe.
std::string BuildAssemblerCommandLine(const std::string& assemblerPath, const std::string& source, bool listing);
