#pragma once
// Text files as editors save them: code page 932; "Unicode" as Notepad saves it (UTF-16
// little-endian after the byte-order mark FF FE); and UTF-8, which today's Notepad and most
// editors write by default, with the byte-order mark EF BB BF or without one. Everything
// inside the program is code page 932, so such a file is turned into code page 932 when
// read and back into its own encoding when written, keeping the encoding the user chose.
//
// The conversion between code page 932 and UTF-16 takes a table the system has; it is passed
// in, so that these rules stay free of system calls.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class TextFileEncoding { Cp932, Utf16Le, Utf8, Utf8WithMark };

struct Cp932Converter {
    std::function<std::u16string(std::string_view cp932)> toUtf16;
    std::function<std::string(std::u16string_view utf16)> toCp932;
};

// The system's own conversion of code page 932 (the one the program uses at every call into
// Windows).
const Cp932Converter& SystemCp932Converter();

// Utf16Le when the bytes start with FF FE, Utf8WithMark when they start with EF BB BF, Utf8
// when the whole file is valid UTF-8 and holds a multi-byte character, otherwise Cp932 (also
// for an empty file, and for ASCII alone, which reads the same either way).
TextFileEncoding DetectTextFileEncoding(std::string_view bytes);

// The bytes that begin a file of the encoding: FF FE, EF BB BF, or none.
std::string_view ByteOrderMark(TextFileEncoding encoding);

// The file's text in code page 932. Cp932 bytes come back as they are. The byte-order mark
// is dropped when the bytes start with one; for Utf16Le an odd byte at the end (half a
// character of a file cut short) is dropped, and for UTF-8 a malformed byte is a character
// that code page 932 does not have. Line ends are not touched: CR LF stays CR LF.
std::string DecodeToCp932(std::string_view bytes, TextFileEncoding encoding,
                          const Cp932Converter& converter);

// cp932 in the encoding, without a byte-order mark.
std::string EncodeText(std::string_view cp932, TextFileEncoding encoding, const Cp932Converter& converter);

// The bytes to write for cp932: the byte-order mark of the encoding, also for an empty text
// (so that the file is still recognised when read again), then the text.
std::string EncodeFromCp932(std::string_view cp932, TextFileEncoding encoding,
                            const Cp932Converter& converter);

// The lines of a file in its own encoding, without the byte-order mark and the line ends, cut
// where the lines of its decoded text are cut: after each LF, a CR before it dropped; no
// empty line after a last line end.
std::vector<std::string> SplitEncodedLines(std::string_view bytes, TextFileEncoding encoding);
