#include "platform/profile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/app_error.h"
#include "platform/file_io.h"

namespace {

const char kSample[] =
    "; settings\n"
    "[Position]\n"
    "Top=10\n"
    "  Left =  20 \t\n"
    "no equals sign here\n"
    "\n"
    "[ Font ]\n"
    "Name=ＭＳ ゴシック\n"
    "Empty=\n"
    "Quoted=\"a b\"\n"
    "\n"
    "[Other]\n"
    "Foreign=kept\n";

TEST(ProfileParse, ReadsKeysTrimmedAndKeepsOtherLines) {
    const Profile p = Profile::Parse(kSample);
    EXPECT_EQ(p.ReadString("Position", "Top", "x"), "10");
    EXPECT_EQ(p.ReadString("Position", "Left", "x"), "20");
    EXPECT_EQ(p.ReadString("Font", "Name", "x"), "ＭＳ ゴシック");
    EXPECT_EQ(p.ReadString("Font", "Quoted", "x"), "a b");  // enclosing quotes dropped
    EXPECT_TRUE(p.HasKey("Font", "Empty"));
    EXPECT_EQ(p.ReadString("Font", "Empty", "def"), "");  // empty value, not the default
    EXPECT_FALSE(p.HasKey("Position", "no equals sign here"));
    EXPECT_FALSE(p.HasKey("Position", "Name"));  // keys belong to their own section
    EXPECT_EQ(p.ReadString("Missing", "Top", "def"), "def");
    EXPECT_EQ(p.ReadString("Position", "Missing", "def"), "def");
}

TEST(ProfileParse, SerializesEveryLineWithCrLf) {
    const Profile p = Profile::Parse(kSample);
    std::string expected;
    for (const char c : std::string(kSample)) {
        if (c == '\n') expected += '\r';
        expected += c;
    }
    EXPECT_EQ(p.Serialize(), expected);
    // CRLF input comes back byte for byte; a last line without line end gains one.
    EXPECT_EQ(Profile::Parse(expected).Serialize(), expected);
    EXPECT_EQ(Profile::Parse("[A]\r\nk=v").Serialize(), "[A]\r\nk=v\r\n");
    EXPECT_EQ(Profile::Parse("").Serialize(), "");
}

TEST(ProfileParse, NamesIgnoreCaseAndTheFirstOccurrenceWins) {
    const Profile p = Profile::Parse(
        "[setting]\nEditorArg=first\neditorarg=second\n"
        "[SETTING]\nEditorArg=other section\nLater=x\n");
    EXPECT_EQ(p.ReadString("Setting", "EDITORARG", ""), "first");
    EXPECT_FALSE(p.HasKey("Setting", "Later"));  // only the first section is looked at
}

TEST(ProfileParse, CaseIsFoldedForSingleByteCharactersOnly) {
    // ア is 0x83 0x41 and ャ is 0x83 0x61: their second bytes differ only as 'A' and 'a'.
    const Profile p = Profile::Parse("[S]\nア=katakana a\nャ=small ya\n");
    EXPECT_EQ(p.ReadString("S", "ア", ""), "katakana a");
    EXPECT_EQ(p.ReadString("S", "ャ", ""), "small ya");
}

TEST(ProfileParse, DoubleByteCharactersWithBracketOrBackslashSecondBytes) {
    // 表 ends in 0x5C '\', ー in 0x5B '[', ゾ in 0x5D ']'.
    ASSERT_EQ(std::string("表"), "\x95\x5C");
    ASSERT_EQ(std::string("ー"), "\x81\x5B");
    ASSERT_EQ(std::string("ゾ"), "\x83\x5D");
    const std::string value = "C:\\表示\\ゾーン]ー[x";
    const Profile p = Profile::Parse("[ゾ表]\nKey=" + value + "\n[ー]\nk=1\n");
    EXPECT_EQ(p.ReadString("ゾ表", "Key", ""), value);
    EXPECT_EQ(p.ReadInteger("ー", "k", 0), 1);
    // Only a whole ']' closes a section name.
    const Profile q = Profile::Parse("[T] ゾ\nq=3\n[ゾ\nr=4\n");
    EXPECT_EQ(q.ReadInteger("T", "q", 0), 3);
    EXPECT_EQ(q.ReadInteger("T", "r", 0), 4);  // "[ゾ" is no section line
    EXPECT_FALSE(q.HasKey("\x83", "r"));

    Profile w;
    w.WriteString("ゾ", "表", value);
    w.WriteString("ゾ", "ー", "ゾ");
    const std::string bytes = w.Serialize();
    EXPECT_EQ(bytes, "[ゾ]\r\n表=" + value + "\r\nー=ゾ\r\n");
    const Profile back = Profile::Parse(bytes);
    EXPECT_EQ(back.ReadString("ゾ", "表", ""), value);
    EXPECT_EQ(back.ReadString("ゾ", "ー", ""), "ゾ");
}

TEST(ProfileRead, IntegersAndBooleans) {
    struct Case {
        const char* text;
        int expected;  // 99 is the default
    };
    const Case cases[] = {
        {"0", 0},        {"42", 42},        {"-7", -7},
        {"+7", 7},       {"007", 7},        {"0x1F", 31},
        {"0X1f", 31},    {"0xFFFFFFFF", -1}, {"0x7FFFFFFF", 2147483647},
        {"2147483647", 2147483647},         {"-2147483648", -2147483647 - 1},
        {"2147483648", 99},                 {"-2147483649", 99},
        {"0x100000000", 99},                {"", 99},
        {" ", 99},       {"12a", 99},       {"1 2", 99},
        {"0x", 99},      {"0xG", 99},       {"-0x10", 99},
        {"-", 99},       {"1.5", 99},       {"  42 ", 42},
        // Read through the string read, as the system does: enclosing quotes go first.
        {"\"42\"", 42},   {"'-7'", -7},      {" \"0x1F\" ", 31},
        {"\"42", 99},     {"\"42'", 99},
    };
    for (const Case& c : cases) {
        const Profile p = Profile::Parse(std::string("[S]\nk=") + c.text + "\n");
        EXPECT_EQ(p.ReadInteger("S", "k", 99), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(Profile().ReadInteger("S", "k", 5), 5);

    const Profile b = Profile::Parse("[S]\ntwo=2\nzero=0\nminus=-1\nbad=yes\n");
    EXPECT_TRUE(b.ReadBool("S", "two", false));
    EXPECT_FALSE(b.ReadBool("S", "zero", true));
    EXPECT_TRUE(b.ReadBool("S", "minus", false));
    EXPECT_TRUE(b.ReadBool("S", "bad", true));
    EXPECT_FALSE(b.ReadBool("S", "bad", false));
    EXPECT_TRUE(b.ReadBool("S", "absent", true));
}

TEST(ProfileRead, LongValuesAreCutTo2047BytesOnAWholeCharacter) {
    const std::string ascii(3000, 'a');
    Profile p;
    p.WriteString("S", "long", ascii);
    // Written whole...
    EXPECT_EQ(p.Serialize(), "[S]\r\nlong=" + ascii + "\r\n");
    // ...read at most 2047 bytes.
    EXPECT_EQ(p.ReadString("S", "long", ""), std::string(2047, 'a'));

    // A double-byte character on bytes 2047 and 2048 is left out whole.
    p.WriteString("S", "split", std::string(2046, 'a') + "表表");
    EXPECT_EQ(p.ReadString("S", "split", ""), std::string(2046, 'a'));
    // One that ends on byte 2047 is kept.
    p.WriteString("S", "fits", std::string(2045, 'a') + "表表");
    EXPECT_EQ(p.ReadString("S", "fits", ""), std::string(2045, 'a') + "表");
}

TEST(ProfileRead, EnclosingMatchingQuotesAreDroppedAsTheSystemDoes) {
    struct Case {
        const char* stored;  // the text after '=' as it is in the file
        const char* read;
    };
    const Case cases[] = {
        {"\"C:\\Program Files\\ed\\ed.exe\"", "C:\\Program Files\\ed\\ed.exe"},
        {"'x'", "x"},
        {"  \t\"x\" \t", "x"},              // blanks around the quotes are trimmed first
        {"\" x \"", " x "},                   // blanks inside them are kept
        {"\"\"", ""},
        {"''", ""},
        {"\"", "\""},                         // a lone quote is no pair
        {"'", "'"},
        {"\"x'", "\"x'"},                     // the quotes must match
        {"'x\"", "'x\"" },
        {"\"x", "\"x"},
        {"x\"", "x\""},
        {"\"a\" \"b\"", "a\" \"b"},            // only the outermost pair goes
        {"\"\"x\"\"", "\"x\""},                 // and only one pair
        {"a\"b\"", "a\"b\""},
        {"\"表\"", "表"},                       // 0x95 0x5C inside
        {"\"ー\"", "ー"},
    };
    for (const Case& c : cases) {
        const Profile p = Profile::Parse(std::string("[S]\nk=") + c.stored + "\n");
        EXPECT_EQ(p.ReadString("S", "k", "def"), c.read) << c.stored;
    }
    // Integers are read through the same rule.
    const Profile n = Profile::Parse("[S]\nw=\"640\"\nh='0x10'\nbad=\"640'\n");
    EXPECT_EQ(n.ReadInteger("S", "w", 0), 640);
    EXPECT_EQ(n.ReadInteger("S", "h", 0), 16);
    EXPECT_EQ(n.ReadInteger("S", "bad", 7), 7);
}

TEST(ProfileRead, QuotesAreDroppedBeforeTheCutTo2047Bytes) {
    struct Case {
        const char* what;
        std::string inside;  // between the quotes
        std::string read;
    };
    const Case cases[] = {
        {"2047 bytes fit exactly", std::string(2047, 'a'), std::string(2047, 'a')},
        {"2048 bytes lose the last", std::string(2048, 'a'), std::string(2047, 'a')},
        {"double-byte character across the limit left out whole", std::string(2046, 'a') + "表",
         std::string(2046, 'a')},
        {"double-byte character ending on the limit kept", std::string(2045, 'a') + "表",
         std::string(2045, 'a') + "表"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Profile p;
        p.WriteString("S", "k", "\"" + c.inside + "\"");
        EXPECT_EQ(p.ReadString("S", "k", ""), c.read);
    }
}

TEST(ProfileWrite, ValuesAreStoredWithTheirQuotes) {
    Profile p;
    p.WriteString("S", "k", "\"a b\"");
    EXPECT_EQ(p.Serialize(), "[S]\r\nk=\"a b\"\r\n");
    EXPECT_EQ(p.ReadString("S", "k", ""), "a b");
}

TEST(ProfileWrite, UpdatesInPlaceAndKeepsEverythingElse) {
    Profile p = Profile::Parse(kSample);
    p.WriteString("POSITION", "left", "5");        // existing key, other spelling
    p.WriteString("Position", "Width", "600");     // new key in an existing section
    p.WriteString("Font", "Size", "10");           // new key, section followed by blank line
    p.WriteString("Setting", "EditorArg", " %F ");  // new section, value kept as given
    EXPECT_EQ(p.Serialize(),
              "; settings\r\n"
              "[Position]\r\n"
              "Top=10\r\n"
              "Left=5\r\n"
              "Width=600\r\n"
              "no equals sign here\r\n"
              "\r\n"
              "[ Font ]\r\n"
              "Name=ＭＳ ゴシック\r\n"
              "Empty=\r\n"
              "Quoted=\"a b\"\r\n"
              "Size=10\r\n"
              "\r\n"
              "[Other]\r\n"
              "Foreign=kept\r\n"
              "[Setting]\r\n"
              "EditorArg= %F \r\n");
}

TEST(ProfileWrite, FreshDocumentKeepsTheOrderOfWriting) {
    Profile p;
    EXPECT_FALSE(p.Modified());
    p.WriteInteger("B", "z", -3);
    p.WriteBool("B", "a", true);
    p.WriteBool("A", "m", false);
    p.WriteString("B", "b", "");
    p.WriteInteger("B", "z", 4);  // second write of a key replaces it
    EXPECT_TRUE(p.Modified());
    EXPECT_EQ(p.Serialize(), "[B]\r\nz=4\r\na=1\r\nb=\r\n[A]\r\nm=0\r\n");
}

TEST(ProfileWrite, RewritingTheSameValueIsNoChange) {
    Profile p = Profile::Parse("[S]\nk = 5 \n");
    p.WriteInteger("s", "K", 5);
    EXPECT_FALSE(p.Modified());
    EXPECT_EQ(p.Serialize(), "[S]\r\nk = 5 \r\n");
    p.WriteInteger("S", "k", 6);
    EXPECT_TRUE(p.Modified());
    EXPECT_EQ(p.Serialize(), "[S]\r\nk=6\r\n");
}

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/profile_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
};

TEST_F(IniFileTest, MissingFileReadsDefaultsAndCommitCreatesIt) {
    const std::string path = dir_ + "/new.ini";
    IniFile ini(path);
    EXPECT_EQ(ini.Document().ReadInteger("Position", "Width", 600), 600);
    ini.Commit();  // created even when nothing was written
    EXPECT_TRUE(FileExists(path));
    ini.Document().WriteInteger("Position", "Width", 640);
    ini.Commit();
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "[Position]\r\nWidth=640\r\n");
    EXPECT_EQ(IniFile(path).Document().ReadInteger("Position", "Width", 0), 640);
}

TEST_F(IniFileTest, UnchangedFileIsNotWrittenAndAFailedWriteKeepsIt) {
    const std::string path = dir_ + "/ro.ini";
    {
        IniFile ini(path);
        ini.Document().WriteString("S", "k", "1");
        ini.Commit();
    }
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    IniFile ini(path);
    ini.Document().WriteString("S", "k", "1");
    EXPECT_NO_THROW(ini.Commit());  // nothing changed: the read-only file is not touched
    ini.Document().WriteString("S", "k", "2");
    EXPECT_THROW(ini.Commit(), AppError);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "[S]\r\nk=1\r\n");
}

// Notepad's "Unicode": UTF-16LE after FF FE.
std::string Utf16Le(std::u16string_view text) {
    std::string out("\xFF\xFE");
    for (const char16_t unit : text) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    return out;
}

TEST_F(IniFileTest, AUtf16FileIsReadAndWrittenBackInUtf16) {
    const std::string path = dir_ + "/unicode.ini";
    const std::string original = Utf16Le(u"[Setting]\r\nEditorPath=C:\\エディタ\\ed.exe\r\nProjectFile=\r\n");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(original.data(), 1, original.size(), f);
        std::fclose(f);
    }
    IniFile ini(path);
    EXPECT_EQ(DetectTextFileEncoding(original), TextFileEncoding::Utf16Le);
    EXPECT_EQ(ini.Document().ReadString("Setting", "EditorPath", ""), "C:\\エディタ\\ed.exe");
    ini.Commit();  // unchanged: not written
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, original);

    ini.Document().WriteString("Setting", "ProjectFile", "C:\\プロジェクト\\a.prj");
    ini.Commit();
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, Utf16Le(u"[Setting]\r\nEditorPath=C:\\エディタ\\ed.exe\r\nProjectFile=C:\\プロジェクト\\a.prj\r\n"));
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// Untouched lines keep their bytes, also characters that code page 932 lacks (which read as
// '?') and bytes that are no UTF-8 in a file marked as UTF-8; changed and new lines are
// written in the file's encoding.
TEST_F(IniFileTest, AFileInAnotherEncodingKeepsTheBytesOfItsUntouchedLines) {
    struct Case {
        const char* what;
        std::string original;
        TextFileEncoding encoding;
        std::string expected;
    };
    const std::string mark = "\xEF\xBB\xBF";
    const Case cases[] = {
        {"UTF-8 with its mark",
         mark + Utf8(u8"[Setting]\r\n; 😀 〜\r\nEditorPath=C:\\エディタ\\ed.exe\r\nProjectFile=\r\nBad=\x95\x5C\r\n"),
         TextFileEncoding::Utf8WithMark,
         mark + Utf8(u8"[Setting]\r\n; 😀 〜\r\nEditorPath=C:\\エディタ\\ed.exe\r\nProjectFile=C:\\プロジェクト\\a.prj\r\n"
                     u8"Bad=\x95\x5C\r\n[Build]\r\nBuildOnSave=1\r\n")},
        {"UTF-8 without a mark, LF line ends",
         Utf8(u8"[Setting]\n; 😀\nEditorPath=C:\\エディタ\\ed.exe\nProjectFile=\n"), TextFileEncoding::Utf8,
         Utf8(u8"[Setting]\r\n; 😀\r\nEditorPath=C:\\エディタ\\ed.exe\r\nProjectFile=C:\\プロジェクト\\a.prj\r\n"
              u8"[Build]\r\nBuildOnSave=1\r\n")},
        {"UTF-16",
         Utf16Le(u"[Setting]\r\n; 😀\r\nEditorPath=C:\\エディタ\\ed.exe\r\nProjectFile=\r\n"), TextFileEncoding::Utf16Le,
         Utf16Le(u"[Setting]\r\n; 😀\r\nEditorPath=C:\\エディタ\\ed.exe\r\nProjectFile=C:\\プロジェクト\\a.prj\r\n"
                 u"[Build]\r\nBuildOnSave=1\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir_ + "/encoded.ini";
        WriteBytes(path, c.original);
        IniFile ini(path);
        EXPECT_EQ(DetectTextFileEncoding(c.original), c.encoding);
        EXPECT_EQ(ini.Document().ReadString("Setting", "EditorPath", ""), "C:\\エディタ\\ed.exe");
        ini.Document().WriteString("Setting", "EditorPath", "C:\\エディタ\\ed.exe");  // the same again
        ini.Commit();  // unchanged: not written
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(path, bytes));
        EXPECT_EQ(bytes, c.original);

        ini.Document().WriteString("Setting", "ProjectFile", "C:\\プロジェクト\\a.prj");
        ini.Document().WriteBool("Build", "BuildOnSave", true);
        ini.Commit();
        ASSERT_TRUE(ReadWholeFile(path, bytes));
        EXPECT_EQ(bytes, c.expected);
        EXPECT_EQ(DetectTextFileEncoding(bytes), c.encoding);
        IniFile again(path);
        EXPECT_EQ(again.Document().ReadString("Setting", "ProjectFile", ""), "C:\\プロジェクト\\a.prj");
    }
}

TEST_F(IniFileTest, AFileWithoutAMarkStaysCodePage932) {
    const std::string path = dir_ + "/plain.ini";
    IniFile created(path);
    created.Document().WriteString("S", "k", "表");
    created.Commit();
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(DetectTextFileEncoding(bytes), TextFileEncoding::Cp932);
    IniFile ini(path);
    ini.Document().WriteString("S", "k", "ソ");
    ini.Commit();
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "[S]\r\nk=ソ\r\n");
}

TEST_F(IniFileTest, MoveToWritesTheDocumentReadElsewhere) {
    const std::string from = dir_ + "/beside.ini";
    const std::string to = dir_ + "/user.ini";
    {
        IniFile ini(from);
        ini.Document().WriteString("S", "k", "1");
        ini.Commit();
    }
    IniFile ini(from);
    ini.MoveTo(to);
    ini.Commit();  // written although unchanged: the new place has no file yet
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(to, bytes));
    EXPECT_EQ(bytes, "[S]\r\nk=1\r\n");
}

TEST_F(IniFileTest, NamesThatAreNoPlainFileReadAsMissing) {
    const std::string fifo = dir_ + "/pipe.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, dir_, std::string("/dev/null")}) {
        IniFile ini(path);  // returns at once: a FIFO without a writer is never opened
        EXPECT_FALSE(ini.Document().HasKey("S", "k")) << path;
    }
}

TEST_F(IniFileTest, AValueIsHeldExactlyOnlyWhenCodePage932HasItsCharacters) {
    const std::string path = dir_ + "/names.prj";
    const std::u8string_view text = u8"[SrcFiles]\r\nNo.01=C:\\Users\\Müller\\led.asm\r\nNo.02=C:\\ソース\\led.asm\r\n"
                                   u8"No.03=C:\\x\\\U0001F600.asm\r\nNo.04=C:\\P\\a.asm\r\n";
    for (const std::string& bytes : {Utf8(text), "\xEF\xBB\xBF" + Utf8(text)}) {
        WriteFileAtomic(path, bytes);
        IniFile ini(path);
        EXPECT_FALSE(ini.HoldsExactly("SrcFiles", "No.01"));
        EXPECT_EQ(ini.Document().ReadString("SrcFiles", "No.01", ""), "C:\\Users\\M?ller\\led.asm") << "never a look-alike";
        EXPECT_TRUE(ini.HoldsExactly("SrcFiles", "No.02"));
        EXPECT_FALSE(ini.HoldsExactly("SrcFiles", "No.03"));
        EXPECT_TRUE(ini.HoldsExactly("SrcFiles", "No.04"));
        EXPECT_FALSE(ini.HoldsExactly("SrcFiles", "No.05")) << "absent";
    }
    // Code page 932 bytes are the names themselves.
    WriteFileAtomic(path, "[SrcFiles]\r\nNo.01=C:\\\x83\x5C\x81\x5B\x83\x58\\a.asm\r\n");
    EXPECT_TRUE(IniFile(path).HoldsExactly("SrcFiles", "No.01"));
}

}  // namespace
