#pragma once
// The lines that say how a run ended, in code page 932.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/failure_text.h"  // StartFailureLine, NotDeletedLine

// "終了コード N（x.xx 秒）", or "終了コード 不明（x.xx 秒）" when the program had not ended.
std::string ExitCodeLine(std::optional<int32_t> exitCode, double seconds);
// "---- <name> ----": where the output of a user's tool begins.
std::string ToolSeparatorLine(const std::string& name);
// "中止しました": the user stopped the run.
std::string StoppedLine();
// "<file> がありません": the listing file the assembler was to write is not there.
std::string MissingListingLine(const std::string& file);
// "<from> を <to> に変更できません（<reason>）": the new product did not get its name.
std::string NotRenamedLine(const std::string& from, const std::string& to, const std::string& reason);
// "<product> が作成されませんでした": a run that went well by its tool's rule left no product.
std::string MissingProductLine(const std::string& product);
// "<error file> がありません：診断なしで失敗しました（終了コード N）": a run that failed without
// writing the file its diagnostics go to.
std::string NoDiagnosticsLine(const std::string& errorFile, int32_t exitCode);
// "（出力が 2 MiB を超えたため、以降の N バイトは表示していません）": the run's output went on
// past what the pane is given (kCaptureLimit), by notShown bytes.
std::string OutputCutLine(uint64_t notShown);
// "（<file> が 2 MiB を超えたため、以降の N バイトは表示していません）": the same for a file shown
// after the output (an error file, a listing).
std::string FileCutLine(const std::string& file, uint64_t notShown);
// "（出力を読み取れなくなったため、以降は表示していません：<reason>）": a read of the output
// failed before its end.
std::string OutputReadFailedLine(const std::string& reason);
