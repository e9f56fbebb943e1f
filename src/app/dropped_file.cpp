/*
 * Gives the path Qt decodes from the drag's single local URL, as UTF-8; a null drag or empty path
 * gives nothing.
 */
#include "app/dropped_file.h"

#include <QMimeData>
#include <QUrl>

std::optional<std::string> DroppedLocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    const QString path = urls.front().toLocalFile();
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}
