#pragma once

#include <QProgressDialog>

class BackgroundRead;

// How far a Read has come, shown only when it takes more than about half a second (the
// dialog's own delayed showing): the file's name, the bytes read, of how many where the
// file has a size, and Cancel. It follows the read's Moved signal, and says Cancelled when
// the user puts it away: its Cancel button, Escape, its window's close button.
class ReadProgressDialog : public QProgressDialog {
    Q_OBJECT

  public:
    // fileName: the name the file is known by, without its folder.
    ReadProgressDialog(QWidget* parent, const QString& fileName, const BackgroundRead& read);

    // Whether it was shown and took the keyboard from the window, which takes it back
    // when the dialog goes, as when any dialog closes.
    bool TookKeyboard() const;

  signals:
    void Cancelled();

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Follow();

    const BackgroundRead& read_;
    QString shownName_;
    bool shown_ = false;
};
