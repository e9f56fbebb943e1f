#include "app/desktop/start_file.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include "app/desktop/file_names.h"
#include "app/desktop/threaded_read.h"
#include "app/window/form1.h"

namespace {

// Reads the file once the window is exposed: only then does it have the size the window
// manager gave it (a tiling one sizes the window while mapping it), and GO, asking for a
// maximise, must not lay the plot out on the size the program asked for.
class ReadWhenExposed : public QObject {
  public:
    ReadWhenExposed(TForm1& form, std::string fileName)
        : QObject(&form), form_(form), fileName_(std::move(fileName)) {}

    void Start() {
        QWindow* window = form_.windowHandle();
        if (window && window->isExposed()) {
            ReadSoon();
        } else if (window) {
            window->installEventFilter(this);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed()) {
            window->removeEventFilter(this);
            ReadSoon();
        }
        return false;
    }

  private:
    // From the event loop, not from inside the expose handling.
    void ReadSoon() {
        QTimer::singleShot(0, this, [this] {
            form_.ReadFile(NamedFile(fileName_));
            deleteLater();
        });
    }

    TForm1& form_;
    std::string fileName_;
};

}  // namespace

void ReadFileAtStart(TForm1& form, const QString& fileName) {
    (new ReadWhenExposed(form, BytesOfName(fileName)))->Start();
}
