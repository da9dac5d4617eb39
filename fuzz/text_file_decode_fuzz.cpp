// Settings and project files as they come from the disk, damaged anyhow: the encoding is told
// by the byte-order mark, or without one by the whole file being UTF-8 with a multi-byte
// character; UTF-16 text is taken unit by unit after its mark, an odd byte at the end (a file
// cut short) dropped; well-formed UTF-8 is written back as it was; code page 932 bytes are
// taken as they are; and what was read is written back in the encoding the file had and reads
// back the same.
//
// Two conversions are used. A model one that spells every UTF-16 unit as four hex digits and
// reads them back, so that the units the decoding took from the bytes can be compared exactly
// with the ones taken here; and the native stand-in of the system's conversion of code page
// 932 (iconv), through which damaged text (lone surrogates, units code page 932 has no
// character for, NULs) goes as it does in the program.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/font_faces.h"
#include "platform/profile.h"
#include "platform/text_file_encoding.h"
#include "platform/utf8.h"
#include "project/project_format.h"
#include "settings/settings.h"
#include "settings/settings_format.h"

namespace {

std::string Hex(std::u16string_view units) {
    std::string out;
    char digits[5];
    for (const char16_t unit : units) {
        std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(unit));
        out += digits;
    }
    return out;
}

std::u16string FromHex(std::string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i + 4 <= text.size(); i += 4)
        out += static_cast<char16_t>(std::stoul(std::string(text.substr(i, 4)), nullptr, 16));
    return out;
}

const Cp932Converter kModel{[](std::string_view cp932) { return FromHex(cp932); },
                            [](std::u16string_view utf16) { return Hex(utf16); }};

// The units of a UTF-16 file, as read here: after the mark, two bytes each, low byte first;
// a last odd byte belongs to no unit.
std::u16string Units(std::string_view bytes) {
    std::u16string units;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                       (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return units;
}

// What the program does with the file it writes: tells its encoding and reads it. UTF-8
// text whose characters all became ASCII in code page 932 is told as code page 932, which
// reads the same.
std::string ReadBack(std::string_view written, const Cp932Converter& converter) {
    return DecodeToCp932(written, DetectTextFileEncoding(written), converter);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool marked = size >= 2 && data[0] == 0xFF && data[1] == 0xFE;
    const bool utf8Marked = !marked && bytes.starts_with("\xEF\xBB\xBF");
    const bool utf8 = !marked && !utf8Marked && HoldsMultiByteUtf8(bytes);
    const TextFileEncoding encoding = DetectTextFileEncoding(bytes);
    FUZZ_CHECK((encoding == TextFileEncoding::Utf16Le) == marked);
    FUZZ_CHECK((encoding == TextFileEncoding::Utf8WithMark) == utf8Marked);
    FUZZ_CHECK((encoding == TextFileEncoding::Utf8) == utf8);

    // The units taken, and the file written back from them: the mark and every whole unit.
    const std::string modelText = DecodeToCp932(bytes, encoding, kModel);
    const std::string modelFile = EncodeFromCp932(modelText, encoding, kModel);
    if (encoding == TextFileEncoding::Cp932) {
        FUZZ_CHECK(modelText == bytes);
        FUZZ_CHECK(modelFile == bytes);
    } else if (marked) {
        const std::u16string units = Units(bytes);
        FUZZ_CHECK(modelText == Hex(units));
        FUZZ_CHECK(modelFile == std::string(bytes.substr(0, 2 + units.size() * 2)));
    } else {
        // UTF-8 comes back byte for byte when it was well-formed, and as UTF-8 in any case.
        FUZZ_CHECK(IsValidUtf8(modelFile));
        if (IsValidUtf8(bytes)) FUZZ_CHECK(modelFile == bytes);
        FUZZ_CHECK(DecodeToCp932(modelFile, encoding, kModel) == modelText);
    }

    // Through the conversion the program uses: the text as the program holds it is written in
    // the file's encoding and reads back unchanged.
    const Cp932Converter& system = SystemCp932Converter();
    const std::string text = DecodeToCp932(bytes, encoding, system);
    if (encoding == TextFileEncoding::Cp932) FUZZ_CHECK(text == bytes);
    const std::string written = EncodeFromCp932(text, encoding, system);
    if (encoding != TextFileEncoding::Utf8) FUZZ_CHECK(DetectTextFileEncoding(written) == encoding);
    FUZZ_CHECK(ReadBack(written, system) == text);

    // As a settings file: read, written back over the same document in its encoding, and read
    // again, it holds what the document held.
    Profile settings = Profile::Parse(text);
    Settings read = ReadSettings(settings);
    // The default face is a Japanese literal, which this build holds in UTF-8 (see
    // fuzz_support.h), not code page 932: it is written as an ASCII name instead.
    if (read.paneFont.face == kFixedGothic) read.paneFont.face = "Courier New";
    WriteSettings(settings, read);
    const std::string settingsText = settings.Serialize();
    const std::string settingsFile = EncodeFromCp932(settingsText, encoding, system);
    FUZZ_CHECK(ReadBack(settingsFile, system) == settingsText);

    // As a project file: the lists read, saved over the document and read back through the
    // encoding are the lists that the saved document holds.
    Profile project = Profile::Parse(text);
    const std::vector<std::string> sources = ReadProjectList(project, kSrcSection);
    const std::vector<std::string> others = ReadProjectList(project, kEditSection);
    FUZZ_CHECK(sources.size() <= 50 && others.size() <= 50);
    WriteProjectLists(project, "2024/01/02", sources, others, false);
    const std::string projectText = project.Serialize();
    const Profile back = Profile::Parse(ReadBack(EncodeFromCp932(projectText, encoding, system), system));
    FUZZ_CHECK(IsProjectAccepted(back));
    FUZZ_CHECK(ReadProjectList(back, kSrcSection) == ReadProjectList(project, kSrcSection));
    FUZZ_CHECK(ReadProjectList(back, kEditSection) == ReadProjectList(project, kEditSection));
    return 0;
}
