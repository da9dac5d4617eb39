// Editor argument expansion with its buffer limits, against a reference expansion that
// has no limits.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/editor_args.h"
#include "fuzz_support.h"

namespace {

// In double quotes, as Windows programs split their arguments: the backslashes that end the
// text (whole characters, not the second byte of a double-byte one) are doubled, so that they
// do not escape the closing quote.
std::string ReferenceQuoted(const std::string& s) {
    std::size_t ending = 0;
    for (std::size_t i = 0; i < s.size(); i += fuzz::CharLen(s, i))
        ending = fuzz::CharLen(s, i) == 1 && s[i] == '\\' ? ending + 1 : 0;
    return "\"" + s + std::string(ending, '\\') + "\"";
}

std::string ReferenceExpand(const std::string& tmpl, const std::string& name, int32_t line,
                            bool mifes) {
    const std::string number = std::to_string(line);
    std::string out;
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        if (tmpl[i] != '%') {
            out += tmpl[i];
        } else if (i + 1 < tmpl.size()) {
            const char d = tmpl[++i];
            if (d == 'F' || d == 'f') out += mifes ? name : ReferenceQuoted(name);
            else if (d == 'L' || d == 'l') out += number;
            else if (d == 'C' || d == 'c') out += "1";  // no column given: the first
            else out += std::string("%") + d;
        }
    }
    return mifes ? ReferenceQuoted(out) : out;
}

// Texts that tend to cross the limits: a long template is mostly placeholders, and the file
// name may be repeated up to its limit.
std::string Repeat(const std::string& s, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += s;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider fdp(data, size);
    const bool mifes = fdp.ConsumeBool();
    const bool hide = fdp.ConsumeBool();
    const int32_t reported = fdp.ConsumeIntegral<int32_t>();
    const std::size_t nameTimes = fdp.ConsumeIntegralInRange<std::size_t>(1, 40);
    const std::size_t tmplTimes = fdp.ConsumeIntegralInRange<std::size_t>(1, 30);
    const std::string namePart = fdp.ConsumeRandomLengthString(300);
    const std::string tmplPart = fdp.ConsumeRandomLengthString(120);
    const std::string fileName = Repeat(namePart, nameTimes);
    const std::string tmpl = Repeat(tmplPart, tmplTimes);

    const int32_t line = EditorLineNumber(reported, hide);
    FUZZ_CHECK(line == (!hide ? reported : (reported > 0 ? reported - 1 : 0)));

    std::string out = "stale";
    const EditorArgsResult r = ExpandEditorArgs(out, fileName, tmpl, line, mifes);

    const std::string t = fuzz::UpToNul(tmpl);
    const std::string n = fuzz::UpToNul(fileName);
    const std::string ref = ReferenceExpand(t, n, line, mifes);

    EditorArgsResult expected = EditorArgsResult::Ok;
    if (t.size() > 79) expected = EditorArgsResult::TemplateTooLong;
    else if (n.size() > 259) expected = EditorArgsResult::FileNameTooLong;
    else if (ref.size() > 1023) expected = EditorArgsResult::ExpansionTooLong;
    FUZZ_CHECK(r == expected);

    FUZZ_CHECK(out.size() <= 1023);
    if (r != EditorArgsResult::Ok) {
        FUZZ_CHECK(out.empty());
        FUZZ_CHECK(!EditorArgsNotice(r).empty());
        return 0;
    }
    FUZZ_CHECK(EditorArgsNotice(r).empty());
    FUZZ_CHECK(out == ref);
    if (t.find('%') == std::string::npos) FUZZ_CHECK(out == (mifes ? ReferenceQuoted(t) : t));

    FUZZ_CHECK(FileNameIsSafe(fileName) == (fileName.find('"') == std::string::npos));
    FUZZ_CHECK(QuotedEntryArgs(fileName) == ReferenceQuoted(fileName));
    return 0;
}
