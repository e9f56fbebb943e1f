#include <QDir>
#include <QFile>

#include "app/form1.h"
#include "app/page_files.h"

namespace {

const QString kHandedOverFolder = QStringLiteral("/handed-over");
const QString kDefaultName = QStringLiteral("points.txt");

QString& LastName() {
    static QString name = kDefaultName;
    return name;
}

// A name the browser gave, as one name in kHandedOverFolder: never a path of its own.
QString SafeFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/'))) {
        return kDefaultName;
    }
    return name;
}

}  // namespace

void ReadHandedOverFile(TForm1& form, const QString& name, const QByteArray& content) {
    if (form.Reading()) return;
    const QString fileName = SafeFileName(name);
    const QString path = kHandedOverFolder + QLatin1Char('/') + fileName;
    QDir().mkpath(kHandedOverFolder);
    // A content that does not fit leaves no file: the Read then says so in its error box.
    QFile::remove(path);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(content) != content.size()) file.remove();
    file.close();
    LastName() = fileName;
    form.ReadFile(path.toStdString());
}

QString LastFileName() {
    return LastName();
}
