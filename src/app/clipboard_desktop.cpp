/*
 * Offers picture and text together as one clipboard item, which the clipboard then owns.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/clipboard.h"

void PutOnClipboard(const QImage& picture, const QString& text) {
    auto* data = new QMimeData;
    data->setImageData(picture);
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
}
