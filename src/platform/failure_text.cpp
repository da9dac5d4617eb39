#include "platform/failure_text.h"

namespace {

std::string WithReason(const std::string& sentence, const std::string& reason) {
    return sentence + "（" + reason + "）";
}

}  // namespace

std::string StartFailureLine(const std::string& program, const std::string& reason) {
    return WithReason(program + " を起動できません", reason);
}

std::string NotDeletedLine(const std::string& file, const std::string& reason) {
    return WithReason(file + " を削除できません", reason);
}

std::string NotWrittenText(const std::string& file, const std::string& reason) {
    return WithReason(file + " に書き込めません", reason);
}
