#include "assembler/command_line.h"

std::string BuildAssemblerCommandLine(const std::string& assemblerPath, const std::string& source, bool listing) {
    std::string cmd;
    if (assemblerPath.find(' ') != std::string::npos) {
        cmd = '"' + assemblerPath + '"';
    } else {
        cmd = assemblerPath;
    }
    cmd += " \"";
    cmd += source;
    cmd += '"';
    if (listing) cmd += " obj_list";
    return cmd;
}
