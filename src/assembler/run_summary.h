#pragma once
// The lines that say how a run ended, in code page 932.
#include <cstdint>
#include <optional>
#include <string>

// "終了コード N（x.xx 秒）", or "終了コード 不明（x.xx 秒）" when the program had not ended.
std::string ExitCodeLine(std::optional<int32_t> exitCode, double seconds);
// "<program> を起動できません（<reason>）".
std::string StartFailureLine(const std::string& program, const std::string& reason);
// "---- <name> ----": where the output of a user's tool begins.
std::string ToolSeparatorLine(const std::string& name);
// "中止しました": the user stopped the run.
std::string StoppedLine();
// "<file> がありません": the listing file the assembler was to write is not there.
std::string MissingListingLine(const std::string& file);
// "<file> を削除できません（<reason>）": an old product that a build cannot clear away.
std::string NotDeletedLine(const std::string& file, const std::string& reason);
// "<from> を <to> に変更できません（<reason>）": the new product did not get its name.
std::string NotRenamedLine(const std::string& from, const std::string& to, const std::string& reason);
// "<product> が作成されませんでした": a run that went well by its tool's rule left no product.
std::string MissingProductLine(const std::string& product);
// "<error file> がありません：診断なしで失敗しました（終了コード N）": a run that failed without
// writing the file its diagnostics go to.
std::string NoDiagnosticsLine(const std::string& errorFile, int32_t exitCode);
