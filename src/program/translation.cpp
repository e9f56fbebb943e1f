/*
 * Chooses between the English source texts and the built-in Japanese translation by the first
 * language in the list. One path installs a translator in the application; the other looks up a
 * single text with a translator of its own and so needs no application.
 */
#include "program/translation.h"

#include <QTranslator>

namespace {

bool JapaneseFirst(const QStringList& languages) {
    if (languages.isEmpty()) return false;
    const QString first = languages.constFirst().toLower();
    // "ja-JP" and "ja_JP" match, but "jam" does not.
    return first == QLatin1String("ja") || first.startsWith(QLatin1String("ja-")) ||
           first.startsWith(QLatin1String("ja_"));
}

}  // namespace

QTranslator* InstallTrelmoTranslation(const QStringList& languages) {
    if (!JapaneseFirst(languages)) return nullptr;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/i18n/trelmo_ja.qm"))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

QString TranslatedFor(const QStringList& languages, const char* context, const char* source) {
    if (JapaneseFirst(languages)) {
        static QTranslator japanese;
        static const bool loaded = japanese.load(QStringLiteral(":/i18n/trelmo_ja.qm"));
        // translate() gives an empty text where it has no entry, which falls through to the
        // English source.
        const QString text = loaded ? japanese.translate(context, source) : QString();
        if (!text.isEmpty()) return text;
    }
    return QString::fromUtf8(source);
}
