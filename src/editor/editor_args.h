#pragma once
// Arguments handed to the user's editor: the expansion of the jump template (%F file name,
// %L line number) and the quoted entry of a registered file. Texts are code page 932.
#include <cstddef>
#include <cstdint>
#include <string>

// The jump works in fixed buffers of these sizes; each holds a terminating zero after its text.
constexpr std::size_t kEditorTemplateBuffer = 80;
constexpr std::size_t kEditorFileNameBuffer = 260;
constexpr std::size_t kEditorArgsBuffer = 1024;

enum class EditorArgsResult { Ok, TemplateTooLong, FileNameTooLong, ExpansionTooLong };

// Expands tmpl into out. %F/%f gives the file name (in double quotes unless mifes), %L/%l
// the line and %C/%c the column (from 1) in "%d" form, a trailing '%' is dropped, '%' before any other byte stays with that
// byte; mifes also encloses the whole string in double quotes. Template, file name and result
// must fit their buffers; otherwise the matching error is returned and out is left empty.
// Both texts end at an embedded zero byte, as the zero-terminated buffers would.
EditorArgsResult ExpandEditorArgs(std::string& out, const std::string& fileName,
                                  const std::string& tmpl, int32_t line, bool mifes, int32_t column = 1);

// The column a jump gives the editor: the reported one, or 1 when the line named none.
int32_t EditorColumn(int32_t reported);

// Line number of a jump: Hidemaru counts from 0, so one less there, but never below 0.
int32_t EditorLineNumber(int32_t reported, bool hide);

// Arguments for opening a registered file: the entry as stored, in double quotes.
std::string QuotedEntryArgs(const std::string& entry);

// A file name taken from the assembler's output must not hold a double quote: it would end
// the quoting early and put the rest on the editor's command line as options.
bool FileNameIsSafe(const std::string& fileName);

// Notice shown when a jump is refused for the given result (empty for Ok).
std::string EditorArgsNotice(EditorArgsResult result);
// Notice shown when a jump is refused because FileNameIsSafe failed.
std::string UnsafeFileNameNotice();
