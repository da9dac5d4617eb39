#include "assembler/build_log.h"

#include <algorithm>

#include "platform/capture.h"
#include "platform/utf8.h"

void BuildLog::Clear() {
    text_.clear();
    marks_.clear();
    waiting_.clear();
    runEnded_ = false;
    openLineStart_ = 0;
    openLinePaneStart_ = 0;
    lineIndex_ = 0;
    afterCr_ = false;
    openLineRecognised_ = false;
}

void BuildLog::AddLine(std::string_view cp932) {
    AddLastLine(cp932);
    AppendText(u"\r\n");
}

void BuildLog::AddLastLine(std::string_view cp932) {
    if (text_.size() > openLineStart_) AppendText(u"\r\n");
    DecodeAppend(cp932);
}

void BuildLog::BeginOutput() {
    waiting_.clear();
    runEnded_ = false;
}

void BuildLog::AddOutput(std::string_view bytes) {
    if (runEnded_) return;
    const std::string_view text = CapturedText(bytes);
    if (text.size() < bytes.size()) runEnded_ = true;
    waiting_.append(text);
    // Decoded up to the last line break: a break byte is never part of a double-byte
    // character, so the decoder stands between two characters after it, and the pieces
    // decode as the whole would.
    const std::size_t lastBreak = waiting_.find_last_of("\r\n");
    if (lastBreak == std::string::npos) return;
    DecodeOutput(std::string_view(waiting_).substr(0, lastBreak + 1));
    waiting_.erase(0, lastBreak + 1);
}

void BuildLog::EndOutput() {
    DecodeOutput(waiting_);
    waiting_.clear();
    runEnded_ = true;
}

void BuildLog::AddFileText(std::string_view bytes) {
    if (text_.size() > openLineStart_) AppendText(u"\r\n");
    BeginOutput();
    AddOutput(bytes);
    EndOutput();
}

void BuildLog::Close() {
    if (openLineRecognised_) return;
    Recognise(openLineStart_, text_.size() - openLineStart_);
    openLineRecognised_ = true;
}

void BuildLog::DecodeAppend(std::string_view cp932) {
    if (cp932.empty()) return;
    AppendText(converter_.toUtf16(cp932));
}

void BuildLog::DecodeOutput(std::string_view bytes) {
    // Each line in its own encoding: a tool may print UTF-8 while the names it quotes, or
    // the lines of another tool, are code page 932. Runs of code page 932 lines are decoded
    // together, as one call is much cheaper than one a line.
    std::size_t cp932From = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t lineBreak = bytes.find_first_of("\r\n", at);
        const std::size_t lineEnd = lineBreak == std::string_view::npos ? bytes.size() : lineBreak + 1;
        const std::string_view line = bytes.substr(at, lineEnd - at);
        if (HoldsMultiByteUtf8(line)) {
            DecodeAppend(bytes.substr(cp932From, at - cp932From));
            AppendText(Utf16FromUtf8(line));
            cp932From = lineEnd;
        }
        at = lineEnd;
    }
    DecodeAppend(bytes.substr(cp932From));
}

void BuildLog::AppendText(std::u16string_view added) {
    if (added.empty()) return;
    if (openLineRecognised_) {
        // The line examined by Close() grows: it is examined again when it ends.
        if (!marks_.empty() && marks_.back().line == lineIndex_) marks_.pop_back();
        openLineRecognised_ = false;
    }
    const std::size_t from = text_.size();
    text_.append(added);
    // Split as the pane splits: CR LF, a lone CR and a lone LF each end a line.
    for (std::size_t i = from; i < text_.size(); ++i) {
        const char16_t c = text_[i];
        if (c == u'\n' && afterCr_) {
            afterCr_ = false;
            openLineStart_ = i + 1;  // the second half of a CR LF already counted
            continue;
        }
        afterCr_ = c == u'\r';
        if (c == u'\r' || c == u'\n') EndOpenLine(i);
    }
}

void BuildLog::EndOpenLine(std::size_t breakAt) {
    const std::size_t length = breakAt - openLineStart_;
    Recognise(openLineStart_, length);
    ++lineIndex_;
    openLinePaneStart_ += static_cast<long>(length) + 1;
    openLineStart_ = breakAt + 1;
}

void BuildLog::Recognise(std::size_t start, std::size_t length) {
    if (recognisers_.empty()) return;
    const std::u16string_view line = std::u16string_view(text_).substr(start, length);
    std::string cp932;
    bool converted = false;
    for (const LineRecogniser* recogniser : recognisers_) {
        const char16_t anchor = recogniser->Anchor();
        if (anchor != 0 && line.find(anchor) == std::u16string_view::npos) continue;
        if (!converted) {
            cp932 = converter_.toCp932(line);
            converted = true;
        }
        if (std::optional<RecognisedLine> place = recogniser->Recognise(cp932)) {
            std::string file = findFile_ ? findFile_(place->file) : place->file;
            marks_.push_back({lineIndex_, openLinePaneStart_, static_cast<long>(length), std::move(*place), std::move(file)});
            return;
        }
    }
}

namespace {

// Whether the mark's line lies wholly before position: position is past its end.
bool EndsBefore(const ErrorMark& mark, long position) { return mark.paneStart + mark.length < position; }

}  // namespace

const ErrorMark* BuildLog::MarkAt(long position) const {
    const auto it = std::lower_bound(marks_.begin(), marks_.end(), position, EndsBefore);
    return it != marks_.end() && it->paneStart <= position ? &*it : nullptr;
}

std::size_t BuildLog::MarkToSelect() const {
    for (const Severity severity : {Severity::Error, Severity::Warning}) {
        for (std::size_t i = 0; i < marks_.size(); ++i) {
            if (marks_[i].place.severity == severity) return i;
        }
    }
    return std::string::npos;
}

const ErrorMark* BuildLog::NextMark(long position, bool forward) const {
    if (marks_.empty()) return nullptr;
    if (forward) {
        const auto it = std::upper_bound(marks_.begin(), marks_.end(), position,
                                         [](long p, const ErrorMark& m) { return p < m.paneStart; });
        return it != marks_.end() ? &*it : &marks_.front();
    }
    const auto it = std::lower_bound(marks_.begin(), marks_.end(), position, EndsBefore);
    return it != marks_.begin() ? &*(it - 1) : &marks_.back();
}
