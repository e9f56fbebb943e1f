/*
 * Installs the Japanese texts when the user's first language is Japanese, and otherwise returns
 * null, leaving the source texts. Later languages don't count: "en, ja" installs nothing.
 */
#include "app/translation.h"

#include <QTranslator>

QTranslator* InstallTrelmoTranslation(const QStringList& languages) {
    if (languages.isEmpty()) return nullptr;
    const QString first = languages.constFirst().toLower();
    // The separator is part of the test, so "ja-JP" and "ja_JP" match but "jam" does not.
    if (first != QLatin1String("ja") && !first.startsWith(QLatin1String("ja-")) &&
        !first.startsWith(QLatin1String("ja_"))) {
        return nullptr;
    }
    // The application object owns the translator, so it must exist before this call.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/i18n/trelmo_ja.qm"))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
