#pragma once
// INI (private-profile) documents held in memory as code page 932 lines, read and changed the
// way the Windows profile calls do, and written back whole in one all-or-nothing step.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"
#include "platform/text_file_encoding.h"

class Profile {
public:
    // Longest value a read returns, in bytes: the 2048-byte buffer of the profile calls.
    static constexpr std::size_t kMaxValueBytes = 2047;

    // Accepts LF or CRLF line ends. Every line is kept, also those that are no key.
    static Profile Parse(std::string_view bytes);
    // Every line ends with CRLF; lines that were not changed come back as they were.
    std::string Serialize() const;
    // The lines Serialize writes, each with its place among the lines Parse read when it is
    // one of them unchanged (npos for a line added or changed since): a file in another
    // encoding writes those with their own bytes.
    struct WrittenLine {
        std::string_view text;
        std::size_t parsedLine;
    };
    std::vector<WrittenLine> WrittenLines() const;
    std::size_t ParsedLineCount() const { return parsedLines_; }

    // Section and key names match without regard to ASCII letter case; the first matching
    // section, and in it the first matching key, is the one read and written.
    bool HasKey(std::string_view section, std::string_view key) const;
    // The key's line's place among the lines Parse read, while it is unchanged; npos for a key
    // that is absent, added or changed.
    std::size_t ParsedLineOf(std::string_view section, std::string_view key) const;
    // The value with blanks and tabs around it removed, then without one pair of matching
    // double or single quotes enclosing all of it, then cut to kMaxValueBytes on a whole
    // character; def when the key is absent. An empty value is returned as empty.
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& def) const;
    // The value as ReadString reads it, as a decimal with an optional sign, or hexadecimal
    // after "0x"/"0X" (taken as 32 bits, so 0xFFFFFFFF is -1); def when absent or no such
    // integer.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    // Non-zero integer is true; def when absent or no integer.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    // Replaces the value of an existing key in its line, or adds "key=value" after the last
    // key of the section, or adds the section at the end of the document. The value is
    // stored exactly as given, so a value enclosed in matching quotes reads back without them.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // True once a write has changed the document.
    bool Modified() const { return modified_; }
    // Called once the document has been written out.
    void MarkSaved() { modified_ = false; }

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string text;  // the line as it is written, without its line end
        Kind kind = Kind::Other;
        std::string name;  // section or key name, trimmed
        std::size_t valueStart = 0;  // offset of the value in text (keys only)
        std::size_t parsedLine = std::string::npos;  // its place in the parsed text, while unchanged
    };

    static Line Classify(std::string text);
    // Index of the header line of the first matching section, or npos.
    std::size_t FindSection(std::string_view section) const;
    // Index of the first matching key line in the section whose header is at sectionLine.
    std::size_t FindKey(std::size_t sectionLine, std::string_view key) const;
    const Line* FindKeyLine(std::string_view section, std::string_view key) const;

    std::vector<Line> lines_;
    std::size_t parsedLines_ = 0;
    bool modified_ = false;
};

// A profile file on disk: read once when constructed (a missing file, or a name that is no
// plain disk file, reads as empty), changed in memory, and written back by Commit in the
// encoding it had: code page 932, UTF-16LE with a byte-order mark as Notepad saves "Unicode"
// text, or UTF-8 with or without its byte-order mark. In a file of another encoding than
// code page 932, the lines left unchanged keep their bytes, also characters that code page
// 932 does not have.
// A file that is there but could not be read also reads as empty, and is never written over
// (its content is unknown) unless MoveTo names it anew.
class IniFile {
public:
    explicit IniFile(SystemPath path, const Cp932Converter& converter = SystemCp932Converter());

    Profile& Document() { return profile_; }
    const Profile& Document() const { return profile_; }
    // The file is there but could not be read: "<path> を読み込めません（<the system's reason>）".
    bool Unreadable() const { return !unreadableNotice_.empty(); }
    const std::string& UnreadableNotice() const { return unreadableNotice_; }

    // How the file was read, and its bytes as read (empty unless Read).
    FileRead::Outcome ReadOutcome() const { return readOutcome_; }
    const std::string& ReadBytes() const { return readBytes_; }

    // The key's value is the file's exactly: false when the file's encoding holds characters
    // in the key's line that code page 932 does not have (a '?' or a look-alike would stand
    // for them), and for a key not read from the file.
    bool HoldsExactly(std::string_view section, std::string_view key) const;

    // The next Commit writes the document to path, changed or not (the file read stays as
    // it was), also over a file that could not be read.
    void MoveTo(SystemPath path);

    // Writes the document atomically when it was changed or the file did not exist.
    // Throws AppError("<path> に書き込めません（<reason>）") on failure, and the unreadable notice for a
    // file that could not be read; the old file is then untouched.
    void Commit();

private:
    std::string EncodedDocument() const;

    SystemPath path_;
    const Cp932Converter& converter_;
    TextFileEncoding encoding_ = TextFileEncoding::Cp932;
    Profile profile_;
    // The lines of the file read, in its own encoding (none for code page 932).
    std::vector<std::string> encodedLines_;
    // For each of them: its code page 932 text encodes back to the same bytes.
    std::vector<bool> exactLines_;
    bool existed_ = false;
    FileRead::Outcome readOutcome_ = FileRead::Missing;
    std::string readBytes_;
    std::string unreadableNotice_;
};
