/*
 * Words a read's progress in the default locale's units.
 */
#include "app/reading/background_read.h"
#include "program/translation.h"

#include <QLocale>
#include <algorithm>
#include <climits>

QString ReadProgressText(const QString& fileName, std::uint64_t bytesRead, std::int64_t size) {
    const QLocale locale;
    // Clamped, since qint64 would turn a larger count negative.
    QString text = Trelmo::tr("Reading %1").arg(fileName) + '\n' +
                   locale.formattedDataSize(qint64(std::min<std::uint64_t>(bytesRead, INT64_MAX)));
    // A negative size leaves out the total; 0 still shows it.
    if (size >= 0) text += QStringLiteral(" / ") + locale.formattedDataSize(size);
    return text;
}
