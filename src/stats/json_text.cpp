#include "stats/json_text.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <cstdio>

#include "core/round_trip_text.h"

std::string JsonString(std::string_view text) {
    // Stateless: a sequence cut short by the end is replaced, not kept for more bytes.
    // ConvertInitialBom: a byte order mark that starts a file's name is part of the name,
    // where QString::fromUtf8 would drop it and name a file that does not exist.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = decoder(QByteArrayView(text.data(), qsizetype(text.size())));
    const QByteArray valid = decoded.toUtf8();
    std::string literal = "\"";
    for (const char c : valid) {
        switch (c) {
            case '"':
                literal += "\\\"";
                break;
            case '\\':
                literal += "\\\\";
                break;
            case '\n':
                literal += "\\n";
                break;
            case '\r':
                literal += "\\r";
                break;
            case '\t':
                literal += "\\t";
                break;
            default:
                // JSON allows no control character in a string, 0x1F included.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x",
                                  unsigned(static_cast<unsigned char>(c)));
                    literal += escape;
                } else {
                    literal += c;
                }
        }
    }
    literal += '"';
    return literal;
}

std::string JsonNumber(Real v) {
    return RoundTripText(v);
}
