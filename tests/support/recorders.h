#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/desktop_host.h"
#include "app/desktop/file_chooser.h"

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

// The desktop's host with its error box and its file dialog recorded: every message the
// window would have shown in a box is kept, and each dialog is answered from the script.
class RecordingHost : public DesktopHost {
  public:
    RecordingHost(std::vector<std::string>* messages, ScriptedFileChooser::Script* dialogs)
        : DesktopHost(std::make_unique<ScriptedFileChooser>(dialogs)), messages_(messages) {}
    void ReportError(const std::string& message) override { messages_->push_back(message); }

  private:
    std::vector<std::string>* messages_;
};
