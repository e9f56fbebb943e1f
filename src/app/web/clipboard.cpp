// The page reaches the browser's clipboard in two ways: the copy event of Ctrl+C, which
// carries text at once, and the asynchronous clipboard, the only one that takes a picture.
// The page's script (index.html) writes both; Qt's web platform writes each format of an
// item as an item of its own, which browsers refuse.
#include <emscripten/val.h>

#include <QBuffer>

#include "app/web/clipboard.h"

namespace {

bool PageCan(const char* function) {
    return emscripten::val::global("window")[function].typeOf().as<std::string>() == "function";
}

}  // namespace

void PutPointsOnClipboard(const QString& rows) {
    if (!PageCan("trelmoCopyPoints")) return;
    emscripten::val::global("window").call<void>("trelmoCopyPoints",
                                                 emscripten::val(rows.toStdString()));
}

QString PutPictureOnClipboard(const QImage& retained, const QRect& area, const QString& copied,
                              const QString& failed) {
    using emscripten::val;
    if (!PageCan("trelmoCopyPicture")) return failed;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    retained.copy(area).save(&buffer, "PNG");
    const val bytes =
        val::global("Uint8Array")
            .new_(val(emscripten::typed_memory_view(
                std::size_t(png.size()), reinterpret_cast<const unsigned char*>(png.constData()))));
    val::global("window").call<void>("trelmoCopyPicture", bytes, val(copied.toStdString()),
                                     val(failed.toStdString()));
    return {};
}

QList<QKeySequence> PasteKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_V)};
}

QList<QKeySequence> CopyKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_C)};
}

QList<QKeySequence> CopyPictureKeys() {
    return {QKeySequence(Qt::ALT | Qt::Key_C)};
}
