#pragma once
// A build's output as the pane shows it, built up while the build runs: the bytes of each run
// arrive in chunks of any size, are decoded line by line (UTF-8 or code page 932) and split
// into lines as the output pane splits them; every line a recogniser takes gets an error
// mark. The double click, Enter and F4 read these marks; nothing parses the pane's text back.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/line_recogniser.h"
#include "platform/text_file_encoding.h"

struct ErrorMark {
    int line = 0;          // the pane's line, from 0
    long paneStart = 0;    // where the line starts in the pane's positions (one per line break)
    long length = 0;       // the line's length without its break, in UTF-16 units
    RecognisedLine place;  // what the line reports
    std::string file;      // the file a jump opens: the named one, found where the run ran
};

class BuildLog {
public:
    explicit BuildLog(const Cp932Converter& converter = SystemCp932Converter()) : converter_(converter) {}

    // Empties the log; the recognisers stay.
    void Clear();
    // How a marked line's file name becomes the file a jump opens; without one, as named.
    using FileFinder = std::function<std::string(const std::string& named)>;
    // The recognisers of the lines that follow (not owned: they outlive their use here), and
    // where the files they name are: each mark carries its file, whichever run printed it.
    void SetRecognisers(std::vector<const LineRecogniser*> recognisers, FileFinder findFile = {}) {
        recognisers_ = std::move(recognisers);
        findFile_ = std::move(findFile);
    }
    // Lines are examined for marks.
    bool Recognises() const { return !recognisers_.empty(); }

    // A line of the program's own, on a line of its own and ended by a line break.
    void AddLine(std::string_view cp932);
    // A run's output follows: what a previous run left half (a lead byte, a NUL) is over.
    void BeginOutput();
    // Bytes as the program wrote them. The text ends at the run's first NUL; a lead byte at
    // the end of a chunk waits for its second byte.
    void AddOutput(std::string_view bytes);
    // The run's output has ended: bytes still waiting are taken as they are.
    void EndOutput();
    // A file's text (a listing), from a line of its own, read as a run's output is.
    void AddFileText(std::string_view bytes);
    // A line that closes the text for now, on a line of its own but without a break after it
    // (the pane shows nothing after it), such as "中止しました".
    void AddLastLine(std::string_view cp932);
    // The text is complete for now: its last line, which no break ended, is recognised too.
    void Close();

    // The whole text in UTF-16, line breaks as they came (CR LF, CR or LF).
    const std::u16string& Text() const { return text_; }
    // The length of the text's complete lines: up to and with the last line break.
    std::size_t CompleteLength() const { return openLineStart_; }
    // The same two lengths in the pane's positions, where a CR LF counts once.
    long CompletePaneLength() const { return openLinePaneStart_; }
    long PaneLength() const { return openLinePaneStart_ + static_cast<long>(text_.size() - openLineStart_); }
    // The number of lines, the last one (after the last break, maybe empty) included.
    int LineCount() const { return lineIndex_ + 1; }
    const std::vector<ErrorMark>& Marks() const { return marks_; }
    // The mark of the line that holds a position of the pane (its end included), or null.
    // Positions, not the pane's line numbers: the control may count lines otherwise (a
    // vertical tab, wrapping).
    const ErrorMark* MarkAt(long position) const;
    // The first mark after the line that holds position (forward) or before it, going round
    // past the end to the other end, so that the mark of that line itself comes last; null
    // when there is none.
    const ErrorMark* NextMark(long position, bool forward) const;
    // The mark a finished build selects, as an index into Marks(): the first error, else the
    // first warning; a message alone is not worth a jump. npos when there is none.
    std::size_t MarkToSelect() const;

private:
    void AppendText(std::u16string_view text);
    void DecodeAppend(std::string_view cp932);
    // A run's bytes: a line that is valid UTF-8 with a multi-byte character is UTF-8, any
    // other code page 932.
    void DecodeOutput(std::string_view bytes);
    void EndOpenLine(std::size_t breakAt);
    void Recognise(std::size_t start, std::size_t length);

    const Cp932Converter& converter_;
    std::vector<const LineRecogniser*> recognisers_;
    FileFinder findFile_;
    std::u16string text_;
    std::vector<ErrorMark> marks_;
    std::string waiting_;             // bytes of the run's last, unfinished line
    bool runEnded_ = false;           // the run's text has ended (a NUL came)
    std::size_t openLineStart_ = 0;   // where the line that no break has ended yet starts
    long openLinePaneStart_ = 0;      // the same in the pane's positions
    int lineIndex_ = 0;               // the open line's number
    bool afterCr_ = false;            // the text's last character is a CR, whose LF may follow
    bool openLineRecognised_ = false; // Close() examined the open line as it stands
};
