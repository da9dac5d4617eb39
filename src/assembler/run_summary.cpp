#include "assembler/run_summary.h"

#include <cstdio>

std::string ExitCodeLine(std::optional<int32_t> exitCode, double seconds) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds < 0 ? 0.0 : seconds);
    const std::string code = exitCode ? std::to_string(*exitCode) : std::string("不明");
    return "終了コード " + code + "（" + time + " 秒）";
}

std::string StartFailureLine(const std::string& program, const std::string& reason) {
    return program + " を起動できません（" + reason + "）";
}

std::string ToolSeparatorLine(const std::string& name) { return "---- " + name + " ----"; }

std::string StoppedLine() { return "中止しました"; }

std::string MissingListingLine(const std::string& file) { return file + " がありません"; }

std::string NotDeletedLine(const std::string& file, const std::string& reason) {
    return file + " を削除できません（" + reason + "）";
}

std::string NotRenamedLine(const std::string& from, const std::string& to, const std::string& reason) {
    return from + " を " + to + " に変更できません（" + reason + "）";
}

std::string MissingProductLine(const std::string& product) { return product + " が作成されませんでした"; }

std::string NoDiagnosticsLine(const std::string& errorFile, int32_t exitCode) {
    return errorFile + " がありません：診断なしで失敗しました（終了コード " + std::to_string(exitCode) + "）";
}
