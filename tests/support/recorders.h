#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/error_report.h"
#include "app/file_chooser.h"

// Keeps every message the window would have shown in a message box.
class RecordingErrorReport : public ErrorReport {
  public:
    explicit RecordingErrorReport(std::vector<std::string>* messages) : messages_(messages) {}
    void Report(const std::string& message) override { messages_->push_back(message); }

  private:
    std::vector<std::string>* messages_;
};

// Answers each dialog with the next scripted choice (nothing = cancel) and records the
// titles and purposes it was shown with.
class ScriptedFileChooser : public FileChooser {
  public:
    struct Script {
        std::deque<std::optional<std::string>> answers;
        std::vector<std::string> titles;
        std::vector<FileDialogPurpose> purposes;
    };
    explicit ScriptedFileChooser(Script* script) : script_(script) {}
    std::optional<std::string> Execute(const std::string& title,
                                       FileDialogPurpose purpose) override {
        script_->titles.push_back(title);
        script_->purposes.push_back(purpose);
        if (script_->answers.empty()) return std::nullopt;
        auto answer = script_->answers.front();
        script_->answers.pop_front();
        return answer;
    }

  private:
    Script* script_;
};
