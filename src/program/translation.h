#pragma once

#include <QCoreApplication>
#include <QStringList>

// The program's own words (announcements, cursor texts, the plot's accessible name, the
// progress dialog's label) are written Trelmo::tr("...") in English, and said in the
// user's first interface language where a translation of them is built in: Japanese for
// Japanese, English for every other language. The program's fixed texts (the
// buttons, the prompt, the caption, the error messages, dialog titles) are the same in
// every language and are not translated.
struct Trelmo {
    Q_DECLARE_TR_FUNCTIONS(Trelmo)
};

class QTranslator;

// Installs the translation for the first of the languages (BCP 47 names, the user's
// order), if one is built in: the translator installed, else none.
QTranslator* InstallTrelmoTranslation(const QStringList& languages);

// The source text in the first of the languages, without an application object: for a
// program that writes its help and usage before it makes one (trelmo-stats).
QString TranslatedFor(const QStringList& languages, const char* context, const char* source);
