#include "editor/editor_args.h"

#include <cstdio>
#include <utility>

#include "platform/quoted_argument.h"

namespace {

// The text as a zero-terminated buffer would hold it.
std::string UpToZero(const std::string& s) {
    return s.substr(0, s.find('\0'));
}

}  // namespace

EditorArgsResult ExpandEditorArgs(std::string& out, const std::string& fileName,
                                  const std::string& tmpl, int32_t line, bool mifes, int32_t column) {
    out.clear();
    const std::string t = UpToZero(tmpl);
    const std::string name = UpToZero(fileName);
    if (t.size() > kEditorTemplateBuffer - 1) return EditorArgsResult::TemplateTooLong;
    if (name.size() > kEditorFileNameBuffer - 1) return EditorArgsResult::FileNameTooLong;

    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(line));
    char columnNumber[16];
    std::snprintf(columnNumber, sizeof columnNumber, "%d", static_cast<int>(column));

    // Built in a string and checked afterwards: at most 79 template bytes, so the expansion
    // stays small even when every one of them is a placeholder.
    std::string args;
    // A byte scan is enough: the byte of '%' never occurs inside a double-byte character.
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c != '%') {
            args += c;
            continue;
        }
        if (i + 1 == t.size()) break;  // a trailing '%' is dropped
        const char d = t[++i];
        if (d == 'F' || d == 'f') {
            args += mifes ? name : Quoted(name);
        } else if (d == 'L' || d == 'l') {
            args += number;
        } else if (d == 'C' || d == 'c') {
            args += columnNumber;
        } else {
            args += '%';
            args += d;
        }
    }
    if (mifes) args = Quoted(args);

    if (args.size() > kEditorArgsBuffer - 1) return EditorArgsResult::ExpansionTooLong;
    out = std::move(args);
    return EditorArgsResult::Ok;
}

int32_t EditorColumn(int32_t reported) { return reported > 0 ? reported : 1; }

int32_t EditorLineNumber(int32_t reported, bool hide) {
    if (!hide) return reported;
    return reported > 0 ? reported - 1 : 0;
}

std::string QuotedEntryArgs(const std::string& entry) { return Quoted(entry); }

bool FileNameIsSafe(const std::string& fileName) {
    // 0x22 is never the second byte of a double-byte character, so a byte search is exact.
    return fileName.find('"') == std::string::npos;
}

std::string EditorArgsNotice(EditorArgsResult result) {
    switch (result) {
        case EditorArgsResult::Ok: return {};
        case EditorArgsResult::TemplateTooLong: return "起動オプションが長すぎます";
        case EditorArgsResult::FileNameTooLong: return "ファイル名が長すぎます";
        case EditorArgsResult::ExpansionTooLong: return "エディタの起動コマンドラインが長すぎます";
    }
    return {};
}

std::string UnsafeFileNameNotice() {
    return "ファイル名に \" が含まれているため、エディタを起動できません";
}
