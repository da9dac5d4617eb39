#include "assembler/run_summary.h"

#include <cstdio>

namespace {

// Both cut lines name the limit of platform/capture.h, kCaptureLimit.
std::string CutLine(const std::string& subject, uint64_t notShown) {
    return "（" + subject + "が 2 MiB を超えたため、以降の " + std::to_string(notShown) + " バイトは表示していません）";
}

}  // namespace

std::string ExitCodeLine(std::optional<int32_t> exitCode, double seconds) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds < 0 ? 0.0 : seconds);
    const std::string code = exitCode ? std::to_string(*exitCode) : std::string("不明");
    return "終了コード " + code + "（" + time + " 秒）";
}

std::string ToolSeparatorLine(const std::string& name) { return "---- " + name + " ----"; }

std::string StoppedLine() { return "中止しました"; }

std::string MissingListingLine(const std::string& file) { return file + " がありません"; }

std::string NotRenamedLine(const std::string& from, const std::string& to, const std::string& reason) {
    return from + " を " + to + " に変更できません（" + reason + "）";
}

std::string MissingProductLine(const std::string& product) { return product + " が作成されませんでした"; }

std::string NoDiagnosticsLine(const std::string& errorFile, int32_t exitCode) {
    return errorFile + " がありません：診断なしで失敗しました（終了コード " + std::to_string(exitCode) + "）";
}

std::string OutputCutLine(uint64_t notShown) { return CutLine("出力", notShown); }

std::string FileCutLine(const std::string& file, uint64_t notShown) { return CutLine(file + " ", notShown); }

std::string OutputReadFailedLine(const std::string& reason) {
    return "（出力を読み取れなくなったため、以降は表示していません：" + reason + "）";
}
