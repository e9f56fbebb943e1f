// Qt 6.4 for the web writes each of an item's formats as an item of its own, which browsers
// refuse (they take one item a write): the page's script (index.html) writes the picture
// and the text as one item, and the text alone where the browser takes no picture.
#include <emscripten/val.h>

#include <QBuffer>

#include "app/clipboard.h"

void PutOnClipboard(const QImage& retained, const QRect& area, const QString& text) {
    using emscripten::val;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    retained.copy(area).save(&buffer, "PNG");
    const val page = val::global("window");
    if (page["trelmoCopy"].typeOf().as<std::string>() != "function") return;
    const val bytes =
        val::global("Uint8Array")
            .new_(val(emscripten::typed_memory_view(
                std::size_t(png.size()), reinterpret_cast<const unsigned char*>(png.constData()))));
    page.call<void>("trelmoCopy", bytes, val(text.toStdString()));
}

QList<QKeySequence> PasteKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_V)};
}

QList<QKeySequence> CopyKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_C)};
}
