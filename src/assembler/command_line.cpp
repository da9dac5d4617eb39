#include "assembler/command_line.h"

#include "platform/quoted_argument.h"

std::string BuildAssemblerCommandLine(const std::string& assemblerPath, const std::string& source, bool listing) {
    // Without a blank the path stays bare, as the assembler has always been started.
    std::string cmd = assemblerPath.find(' ') != std::string::npos ? Quoted(assemblerPath) : assemblerPath;
    cmd += ' ';
    cmd += Quoted(source);
    if (listing) cmd += " obj_list";
    return cmd;
}
