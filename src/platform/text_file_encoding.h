#pragma once
// Text files that Notepad saved as "Unicode": UTF-16 little-endian after the byte-order mark
// FF FE. Everything inside the program is code page 932, so such a file is turned into
// code page 932 when read and back into UTF-16 when written, keeping the encoding the user
// chose for it.
//
// The conversion between code page 932 and UTF-16 takes a table the system has; it is passed
// in, so that these rules stay free of system calls.
#include <functional>
#include <string>
#include <string_view>

enum class TextFileEncoding { Cp932, Utf16Le };

struct Cp932Converter {
    std::function<std::u16string(std::string_view cp932)> toUtf16;
    std::function<std::string(std::u16string_view utf16)> toCp932;
};

// The system's own conversion of code page 932 (the one the program uses at every call into
// Windows).
const Cp932Converter& SystemCp932Converter();

// Utf16Le when the bytes start with FF FE, otherwise Cp932 (also for an empty file).
TextFileEncoding DetectTextFileEncoding(std::string_view bytes);

// The file's text in code page 932. Cp932 bytes come back as they are. Utf16Le bytes lose the
// byte-order mark when they start with one, and an odd byte at the end (half a character of
// a file cut short) is dropped. Line ends are not touched: CR LF stays CR LF.
std::string DecodeToCp932(std::string_view bytes, TextFileEncoding encoding,
                          const Cp932Converter& converter);

// The bytes to write for cp932. Utf16Le output starts with FF FE, also for an empty text, so
// that the file is still recognised as UTF-16 when read again.
std::string EncodeFromCp932(std::string_view cp932, TextFileEncoding encoding,
                            const Cp932Converter& converter);
