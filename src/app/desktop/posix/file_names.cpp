/*
 * Carries file names between the bytes the system uses and Qt's UTF-16 text without losing bytes
 * that are not UTF-8. NameFromBytes escapes such bytes and BytesOfName turns the escapes back. A
 * name from Qt may already show replacement characters instead, so LocalFileBytes searches the
 * folders on disk for the entry meant; from a URL it needs only the percent-encoding.
 */
#include "app/desktop/file_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <QFile>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Byte 0xE9 becomes U+DCE9, a lone low surrogate, which valid UTF-8 never decodes to.
constexpr char16_t kEscapeBase = 0xDC00;

bool Exists(const std::string& path) {
    // lstat does not follow links, so a dangling link counts as existing.
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// The one entry of folder that Qt would show as `shown`, if there is exactly one.
std::optional<std::string> EntryShownAs(const std::string& folder, const QString& shown) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                                  ::closedir);
    if (!dir) return std::nullopt;
    std::optional<std::string> match;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (QFile::decodeName(entry->d_name) != shown) continue;
        if (match) return std::nullopt;  // two names look alike: neither is chosen
        match = entry->d_name;
    }
    return match;
}

}  // namespace

QString NameFromBytes(std::string_view bytes) {
    // Stateless makes a sequence cut off at the end an error instead of input held for a next
    // call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError()) return text;
    text.clear();
    // One bad byte escapes the valid sequences too: C3 A9 FF gives DCC3 DCA9 DCFF.
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text += byte < 0x80 ? QChar(byte) : QChar(char16_t(kEscapeBase + byte));
    }
    return text;
}

std::string BytesOfName(const QString& name) {
    const bool escaped = std::any_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF;
    });
    if (!escaped) return name.toStdString();
    std::string bytes;
    for (const QChar c : name)
        bytes += char(c.unicode() >= kEscapeBase ? c.unicode() - kEscapeBase : c.unicode());
    return bytes;
}

std::string LocalFileBytes(const QString& name) {
    const std::string plain = name.toStdString();
    // A name may truly contain U+FFFD, so an existing path is taken as it stands.
    if (!name.contains(QChar::ReplacementCharacter) || Exists(plain)) return plain;
    // Part by part: the folder of each part is already its exact bytes.
    std::string resolved;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) resolved += '/';
        const QString& part = parts[i];
        std::optional<std::string> exact;
        if (part.contains(QChar::ReplacementCharacter)) exact = EntryShownAs(resolved, part);
        // Without a single match the part keeps its shown spelling.
        resolved += exact ? *exact : part.toStdString();
    }
    return resolved;
}

std::string LocalFileBytes(const QUrl& url) {
    // The fully encoded path is ASCII, so Latin-1 loses nothing and %FF comes back as byte FF.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    return QByteArray::fromPercentEncoding(encoded).toStdString();
}
