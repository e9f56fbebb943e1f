/*
 * Reduces a drop to one local path, taken from the URL itself; an empty path counts as nothing, so
 * a result is never empty.
 */
#include "app/desktop/dropped_file.h"

#include <QMimeData>
#include <QUrl>

#include "app/desktop/file_names.h"

std::optional<std::string> DroppedLocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    const std::string path = LocalFileBytes(urls.front());
    if (path.empty()) return std::nullopt;
    return path;
}
