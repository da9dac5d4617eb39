#pragma once
// The built-in help, shown by the help command when no help file lies beside the program.
#include <string>

// Code page 932, every line ended by CR LF.
const std::string& BuiltinHelpText();
