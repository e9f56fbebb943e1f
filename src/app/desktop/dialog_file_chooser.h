#pragma once

#include <QString>

#include "app/desktop/file_chooser.h"

class QWidget;

// An open-file dialog with nothing preset: no filter, no default extension, no initial
// folder; it accepts names of files that do not exist yet and can be resized. For a file
// to save, only its accept button says "Save" (in the user's language): it asks nothing
// more, also before replacing a file.
class DialogFileChooser : public FileChooser {
  public:
    explicit DialogFileChooser(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> Execute(const std::string& title,
                                       FileDialogPurpose purpose) override;

  private:
    QWidget* parent_;
    QString fileName_;  // the name chosen last, offered again
};
