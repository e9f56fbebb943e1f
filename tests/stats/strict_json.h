#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QStringDecoder>
#include <cstdio>
#include <string>

// Whether text is a JSON object or array as a strict reader takes it. Qt's own parser is
// lenient where this matters: it takes raw control characters inside a string, and mends
// bytes that are not UTF-8; both are refused here before Qt parses the rest.
inline ::testing::AssertionResult IsStrictJson(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02X", unsigned(byte));
            return ::testing::AssertionFailure() << "raw control byte " << hex << " at " << i;
        }
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = utf8(QByteArrayView(text.data(), qsizetype(text.size())));
    if (utf8.hasError()) return ::testing::AssertionFailure() << "not UTF-8";
    QJsonParseError error;
    QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError) {
        return ::testing::AssertionFailure()
               << error.errorString().toStdString() << " at " << error.offset;
    }
    return ::testing::AssertionSuccess();
}
