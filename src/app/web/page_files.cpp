#include "app/web/page_files.h"

#include "core/point_formats.h"

namespace {

const QString kDefaultName = QStringLiteral("points.txt");

// A name the browser gave, as one file name: never a path of its own.
QString SafeFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/'))) {
        return kDefaultName;
    }
    return name;
}

}  // namespace

FileToRead PageFiles::HandOver(const QString& name, const QByteArray& content) {
    lastName_ = SafeFileName(name);
    return BytesToRead(lastName_, content, FormatOfFileName(lastName_.toStdString()));
}

QString PageFiles::LastFileName() const {
    return QString::fromStdString(StoreNameFor(lastName_.toStdString()));
}
