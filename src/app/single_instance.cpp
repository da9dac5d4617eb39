#include "app/single_instance.h"

namespace {

constexpr unsigned long kAlreadyExists = 183;
constexpr unsigned long kAccessDenied = 5;

}  // namespace

InstanceCheck ClassifyInstanceMutex(bool created, unsigned long lastError) {
    if (created) return lastError == kAlreadyExists ? InstanceCheck::Duplicate : InstanceCheck::First;
    // An elevated instance's mutex refuses a plain one: the program is running all the same.
    return lastError == kAccessDenied ? InstanceCheck::Duplicate : InstanceCheck::Unknown;
}

std::string UnknownInstanceText(unsigned long lastError) {
    return "２重起動の確認ができません（エラー " + std::to_string(lastError) + "）\r\nこのまま起動します";
}
