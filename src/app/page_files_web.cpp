/*
 * Keeps one cleaned file name, which picks the format of the read and later the name Store offers.
 */
#include "app/form1.h"
#include "app/page_files.h"
#include "core/point_text_reader.h"

namespace {

const QString kDefaultName = QStringLiteral("points.txt");

QString& LastName() {
    static QString name = kDefaultName;
    return name;
}

// A name the browser gave, as one file name: never a path of its own.
QString SafeFileName(const QString& name) {
    // A name like "a/b.txt" becomes points.txt as a whole, not b.txt.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/'))) {
        return kDefaultName;
    }
    return name;
}

}  // namespace

void ReadHandedOverFile(TForm1& form, const QString& name, const QByteArray& content) {
    // Returns before the name changes, so a refused file leaves Store's offer alone.
    if (form.Reading()) return;
    LastName() = SafeFileName(name);
    form.ReadHandedOver(LastName(), content, FormatOfFileName(LastName().toStdString()));
}

QString LastFileName() {
    return QString::fromStdString(StoreNameFor(LastName().toStdString()));
}
