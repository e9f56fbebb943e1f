#pragma once

#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/reading/background_read.h"
#include "app/window/sound_output.h"
#include "core/point_set.h"

class QMimeData;
class TForm1;

// The keys that paste, copy the points and copy the picture, as this system has them.
struct ClipboardKeys {
    QList<QKeySequence> paste;
    QList<QKeySequence> copy;
    QList<QKeySequence> copyPicture;
};

// Everything the window meets that differs by system: files, the error box, the clipboard,
// the address, what a screen reader hears, drops and what a new client size means. A desktop
// (app/desktop) and a browser page (app/web) each have one; tests hand in a recording one.
class Host {
  public:
    virtual ~Host() = default;

    // The window this host serves, once, when the window has made its controls.
    virtual void Serve(TForm1& window) = 0;

    // An error that ended a handler: a critical box with an OK button, titled with the
    // application's name, its text ending as ErrorReportText has it.
    virtual void ReportError(const std::string& message) = 0;

    // Read's file. Where the plot empties before the question (a desktop's dialog, over
    // the emptied plot; choosing none leaves it empty), the window empties it first; else
    // nothing changes until a file has come (a page's chooser). `chosen` gets the file, or
    // nothing when the user chose none, at once or later.
    virtual bool ChoosesOnTheEmptiedPlot() const = 0;
    virtual void ChooseFileToRead(std::function<void(std::optional<FileToRead>)> chosen) = 0;

    // Store: the points as a point file under a name the user gives, or as a download.
    // A failed write raises its I/O error.
    virtual void StorePoints(const PointList& points) = 0;

    virtual ClipboardKeys Keys() const = 0;
    // The points' rows as text alone, and an area of the retained picture alone (see
    // clipboard.h of each host). The picture's copy returns what to say now: nothing where
    // the system says copied or failed itself later.
    virtual void PutPointsOnClipboard(const QString& rows) = 0;
    virtual QString PutPictureOnClipboard(const QImage& retained, const QRect& area,
                                          const QString& copied, const QString& failed) = 0;

    // The set shown, for a page's address; a desktop has none.
    virtual void ShowSetInAddress(const PointSet& points) = 0;

    // A text a screen reader is to hear, where the accessibility interfaces do not say it
    // (a page's live region); a desktop's screen reader hears the plot's announcer.
    virtual void Say(const QString& text) = 0;

    // The one file a drop on the plot carries for Read, or nothing for anything else (a
    // page's script hands its drops over itself).
    virtual std::optional<FileToRead> DroppedFile(const QMimeData* data) = 0;

    // What plays the set's sound (window/sound_output.h), made at the first play so that a
    // window that never plays loads nothing of it; nothing where there is no way to play.
    virtual std::unique_ptr<SoundOutput> MakeSoundOutput() = 0;
    // Runs a job where it does not hold up the window, later, and returns true: on a thread
    // of the system's pool (a desktop), or on the one thread once the events waiting have
    // been handled (a page). False where it cannot: the job does not run.
    virtual bool RunAside(std::function<void()> job) = 0;

    // Whether a new client size after GO lays the plot out again (a page, which is the
    // screen) or keeps GO's layout with the picture at its origin (a desktop's window).
    virtual bool LaysOutAgainOnNewSize() const = 0;
};
