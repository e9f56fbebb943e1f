#pragma once

#include <optional>
#include <string>

// What the chosen file is for: the dialog's accept button says "Open" or "Save".
enum class FileDialogPurpose { Open, Save };

// The window's one file dialog. It remembers the name chosen last, whichever action
// chose it, and offers it the next time.
class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // Shows the dialog with the given title; the chosen path, or nothing on cancel.
    virtual std::optional<std::string> Execute(const std::string& title,
                                               FileDialogPurpose purpose) = 0;
};
