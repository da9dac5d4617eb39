#include "assembler/build_runner_win.h"

#include <string_view>

#include "assembler/progress_text.h"
#include "assembler/run_summary.h"
#include "platform/app_messages_win.h"
#include "platform/capture.h"
#include "platform/modal_win.h"

namespace {

std::wstring_view WideView(const std::u16string& text) {
    return std::wstring_view(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

}  // namespace

BuildRunner::BuildRunner(OutputPane& output, std::function<void(const std::string&)> showStatus)
    : output_(output), showStatus_(std::move(showStatus)) {}

void BuildRunner::Create(Form& window) {
    window_ = &window;
    window.AddMessageHandler(kRunEventMessage, [this](WPARAM run, LPARAM event) -> LRESULT {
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

void BuildRunner::BeginRun() {
    output_.Clear();
    Forget();
}

void BuildRunner::Forget() {
    log_.Clear();
    shown_ = 0;
    shownPane_ = 0;
    marksShown_ = 0;
}

void BuildRunner::Start(const std::string& commandLine, const std::string& folder, const std::string& statusText,
                        Ended ended) {
    ShowUpTo(log_.CompleteLength(), log_.CompletePaneLength());
    statusText_ = statusText;
    showStatus_(statusText_);
    ended_ = std::move(ended);
    endWaiting_ = false;
    secondsShown_ = 0;
    log_.BeginOutput();
    std::string startError;
    if (!process_.Start(commandLine, folder, kCaptureLimit, window_->Handle(), kRunEventMessage, startError)) {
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
    if (!Running()) return;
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
    ShowUpTo(log_.CompleteLength(), log_.CompletePaneLength());
}

void BuildRunner::ShowUpTo(std::size_t to, long paneTo) {
    if (to <= shown_) return;
    const std::u16string& text = log_.Text();
    // The marks of the batch's lines: each line is marked once it is complete, so the marks
    // not shown yet are the batch's.
    const std::vector<ErrorMark>& marks = log_.Marks();
    std::vector<UnderlinedRange> ranges;
    for (std::size_t i = std::min(marksShown_, marks.size()); i < marks.size(); ++i) {
        const ErrorMark& m = marks[i];
        ranges.push_back({m.paneStart - shownPane_, m.length, m.place.severity != Severity::Error});
    }
    output_.AppendText(WideView(text), shown_, to, ranges);
    shownPane_ = paneTo;
    shown_ = to;
    marksShown_ = marks.size();
}

void BuildRunner::OnEnded(bool stopped) {
    // What a modal window (a notice, a question, a dialog) holds up: the end selects, takes
    // the focus and beeps, which belongs after it.
    if (!stopped && ModalWindowOpen(window_->Handle())) {
        endWaiting_ = true;
        return;
    }
    ticker_.Stop();
    TakeOutput(true);
    RunResult result = process_.Finish();
    result.stopped = result.stopped || stopped;
    log_.EndOutput();
    // The output's end is not left to look like the program's.
    if (!result.readError.empty()) {
        log_.AddLastLine(OutputReadFailedLine(result.readError));
    } else if (result.outputNotShown > 0) {
        log_.AddLastLine(OutputCutLine(result.outputNotShown));
    }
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
    if (shown_ == 0) {
        // Nothing shown yet (a short run): one fill.
        if (marked) {
            std::vector<UnderlinedRange> ranges;
            ranges.reserve(marks.size());
            for (const ErrorMark& m : marks) ranges.push_back({m.paneStart, m.length, m.place.severity != Severity::Error});
            output_.ShowMarkedText(text, ranges, log_.MarkToSelect());
        } else {
            output_.ShowPlainText(text);
        }
        shownPane_ = log_.PaneLength();
        shown_ = text.size();
        marksShown_ = marks.size();
        return;
    }
    // The pane holds the text so far with its marks: the rest is added, never a second fill.
    ShowUpTo(text.size(), log_.PaneLength());
    if (!marked) return;
    const std::size_t selected = log_.MarkToSelect();
    if (selected < marks.size()) {
        output_.SelectLineFromTop(marks[selected].paneStart, marks[selected].length);
    } else {
        output_.PutCaretAtEnd();
    }
}
