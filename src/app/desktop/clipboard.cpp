#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QThreadPool>
#include <future>
#include <memory>
#include <utility>

#include "app/desktop/clipboard.h"
#include "app/window/standard_keys.h"

namespace {

// The picture is cut out of the window's on one of Qt's pooled threads, so that the copy
// waits neither on copying megabytes of pixels nor on starting a thread; a program that
// asks for it before that is done waits for it. The window's picture is shared meanwhile:
// the cut is made from it as it was at the copy, and a window that draws before the cut
// is done draws on its own copy.
class CopiedPlot : public QMimeData {
  public:
    CopiedPlot(QImage retained, QRect area) {
        auto cut = std::make_shared<std::packaged_task<QImage()>>(
            [retained = std::move(retained), area]() mutable {
                QImage picture = retained.copy(area);
                retained = QImage();  // the window's picture is its own again
                return picture;
            });
        picture_ = cut->get_future().share();
        QThreadPool::globalInstance()->start([cut] { (*cut)(); });
    }

    bool hasFormat(const QString& type) const override {
        return type == kImageType || QMimeData::hasFormat(type);
    }
    QStringList formats() const override { return QMimeData::formats() << kImageType; }

  protected:
    QVariant retrieveData(const QString& type, QMetaType as) const override {
        if (type == kImageType) return picture_.get();
        return QMimeData::retrieveData(type, as);
    }

  private:
    // Qt's own name for an image in a QMimeData.
    static inline const QString kImageType = QStringLiteral("application/x-qt-image");
    std::shared_future<QImage> picture_;
};

}  // namespace

void PutPointsOnClipboard(const QString& rows) {
    auto* data = new QMimeData;
    data->setText(rows);
    QGuiApplication::clipboard()->setMimeData(data);
}

QString PutPictureOnClipboard(const QImage& retained, const QRect& area, const QString& copied,
                              const QString& /*failed*/) {
    QGuiApplication::clipboard()->setMimeData(new CopiedPlot(retained, area));
    return copied;
}

QList<QKeySequence> PasteKeys() {
    return StandardKeysWith(QKeySequence::Paste, {QKeySequence(Qt::CTRL | Qt::Key_V),
                                                  QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
}

QList<QKeySequence> CopyKeys() {
    return StandardKeysWith(QKeySequence::Copy, {QKeySequence(Qt::CTRL | Qt::Key_C),
                                                 QKeySequence(Qt::CTRL | Qt::Key_Insert)});
}

QList<QKeySequence> CopyPictureKeys() {
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), QKeySequence(Qt::ALT | Qt::Key_C)};
}
