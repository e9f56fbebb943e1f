#include "app/desktop/file_names.h"

#include <QDir>
#include <QUrl>

#include "system/wtf8.h"

// Windows names are UTF-16, and the point-file code takes them as their WTF-8 (see
// system/wtf8.h): every name Windows allows, an unpaired surrogate included, goes through
// unchanged. Nothing here is ever a byte name.

QString NameFromBytes(std::string_view bytes) {
    const std::u16string wide = Utf16OfWtfEight(bytes);
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
}

std::string BytesOfName(const QString& name) {
    return WtfEightOfUtf16(name.toStdU16String());
}

// Qt writes every name with "/"; the core gets it as Windows writes it, with "\\".
std::string LocalFileBytes(const QString& name) {
    return BytesOfName(QDir::toNativeSeparators(name));
}

std::string LocalFileBytes(const QUrl& url) {
    return LocalFileBytes(url.toLocalFile());
}
