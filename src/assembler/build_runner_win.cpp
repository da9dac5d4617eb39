#include "assembler/build_runner_win.h"

#include <string_view>

#include "assembler/progress_text.h"
#include "platform/capture.h"

namespace {

const UINT kRunMessage = RegisterWindowMessageW(L"QuelmarRunEvent");

std::wstring_view WideView(const std::u16string& text) {
    return std::wstring_view(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

}  // namespace

BuildRunner::BuildRunner(OutputPane& output, std::function<void(const std::string&)> showStatus)
    : output_(output), showStatus_(std::move(showStatus)) {}

void BuildRunner::Create(Form& window) {
    window_ = &window;
    output_.onTextReplaced = [this] {
        log_.Clear();
        shown_ = 0;
    };
    window.AddMessageHandler(kRunMessage, [this](WPARAM run, LPARAM event) -> LRESULT {
        // The messages of a run that was stopped meanwhile may still arrive.
        if (!process_.Running() || run != process_.RunNumber()) return 0;
        if (event == BackgroundProcess::Ended) {
            OnEnded(false);
        } else {
            TakeOutput();
        }
        return 0;
    });
}

void BuildRunner::Start(const std::string& commandLine, const std::string& folder, const std::string& statusText,
                        Ended ended) {
    ShowCompleteLines();
    statusText_ = statusText;
    showStatus_(statusText_);
    ended_ = std::move(ended);
    showingLive_ = false;
    endWaiting_ = false;
    secondsShown_ = 0;
    log_.BeginOutput();
    std::string startError;
    if (!process_.Start(commandLine, folder, kCaptureLimit, window_->Handle(), kRunMessage, startError)) {
        RunResult result;
        result.startError = startError;
        showStatus_("");
        const Ended call = std::move(ended_);
        ended_ = nullptr;
        call(result);
        return;
    }
    startTick_ = GetTickCount();
    ticker_.Start(window_->Handle(), kBatchMs, [this] { OnTick(); });
}

void BuildRunner::Stop() {
    if (!Busy()) return;
    if (endWaiting_) {
        // It had ended on its own; only its end was waiting.
        OnEnded(false);
        return;
    }
    process_.Stop();
    OnEnded(true);
}

void BuildRunner::TakeOutput(bool atEnd) {
    const std::string bytes = process_.TakeOutput();
    if (!atEnd || !log_.Recognises()) {
        log_.AddOutput(bytes);
        return;
    }
    // A long output takes a while to examine: the panel says how far it has come.
    constexpr std::size_t kSlice = 65536;
    constexpr unsigned long kProgressInterval = 100;  // ms between two progress texts
    unsigned long lastProgress = 0;
    for (std::size_t from = 0; from < bytes.size(); from += kSlice) {
        const unsigned long now = GetTickCount();
        if (from == 0 || now - lastProgress >= kProgressInterval) {
            showStatus_(ProgressText(log_.LineCount()));
            lastProgress = now;
        }
        log_.AddOutput(std::string_view(bytes).substr(from, kSlice));
    }
}

void BuildRunner::OnTick() {
    if (endWaiting_) {
        OnEnded(false);
        return;
    }
    const unsigned long elapsed = GetTickCount() - startTick_;
    const int seconds = static_cast<int>(elapsed / 1000);
    if (seconds >= 1 && seconds != secondsShown_) {
        secondsShown_ = seconds;
        showStatus_(statusText_ + " " + std::to_string(seconds) + " 秒");
    }
    if (elapsed < kQuietMs) return;
    TakeOutput();
    showingLive_ = true;
    ShowCompleteLines();
}

void BuildRunner::ShowCompleteLines() {
    const std::size_t complete = log_.CompleteLength();
    if (complete <= shown_) return;
    output_.AppendText(WideView(log_.Text()), shown_, complete);
    shown_ = complete;
}

void BuildRunner::OnEnded(bool stopped) {
    // What a modal window (a notice, a question, a dialog) holds up: the end selects, takes
    // the focus and beeps, which belongs after it.
    if (!stopped && window_->Handle() && !IsWindowEnabled(window_->Handle())) {
        endWaiting_ = true;
        return;
    }
    ticker_.Stop();
    TakeOutput(true);
    RunResult result = process_.Finish();
    result.stopped = result.stopped || stopped;
    log_.EndOutput();
    showStatus_("");
    const Ended call = std::move(ended_);
    ended_ = nullptr;
    endWaiting_ = false;
    call(result);
}

void BuildRunner::ShowLog(bool marked) {
    log_.Close();
    const std::wstring_view text = WideView(log_.Text());
    const std::vector<ErrorMark>& marks = log_.Marks();
    if (showingLive_ && (!marked || marks.empty())) {
        // The pane holds the output so far: the rest is added, no second fill.
        output_.AppendText(text, shown_, text.size());
        if (marked) output_.SelectLine(static_cast<long>(output_.pane.TextLength()), 0);
    } else {
        // One fill that carries the marks, into an empty pane (the log stays: it is what is shown).
        if (showingLive_) output_.pane.ClearPaintingFirst();
        if (marked) {
            std::vector<UnderlinedRange> ranges;
            ranges.reserve(marks.size());
            for (const ErrorMark& m : marks) ranges.push_back({m.paneStart, m.length, m.place.severity != Severity::Error});
            output_.ShowMarkedText(text, ranges, log_.MarkToSelect());
        } else {
            output_.ShowPlainText(text);
        }
    }
    shown_ = text.size();
    showingLive_ = false;
}
