#include "buildonsave/unseen_build_end.h"

std::string CaptionBehind(std::string_view caption, bool failed, int errorLines) {
    std::string text(caption);
    if (errorLines > 0) return text + " - エラー " + std::to_string(errorLines) + " 件";
    return text + (failed ? " - 失敗" : " - 成功");
}
