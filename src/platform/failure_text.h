#pragma once
// The program's sentences for what the system refused it, each with the system's own reason,
// in code page 932.
#include <string>

// "<program> を起動できません（<reason>）".
std::string StartFailureLine(const std::string& program, const std::string& reason);
// "<file> を削除できません（<reason>）": a file that could not be deleted.
std::string NotDeletedLine(const std::string& file, const std::string& reason);
// "<file> に書き込めません（<reason>）".
std::string NotWrittenText(const std::string& file, const std::string& reason);
