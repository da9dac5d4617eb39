#include "platform/failure_text.h"

namespace {

std::string WithReason(const std::string& sentence, const std::string& reason) {
    return sentence + "（" + reason + "）";
}

}  // namespace

std::string StartFailureLine(const std::string& program, const std::string& reason) {
    // The system's text for a file that is no program names it "%1" (it is read without its
    // inserts); '%' is never a Shift-JIS trail byte.
    std::string said = reason;
    if (const std::size_t at = said.find("%1"); at != std::string::npos) said.replace(at, 2, program);
    return WithReason(program + " を起動できません", said);
}

std::string NotDeletedLine(const std::string& file, const std::string& reason) {
    return WithReason(file + " を削除できません", reason);
}

std::string NotWrittenText(const std::string& file, const std::string& reason) {
    return WithReason(file + " に書き込めません", reason);
}
