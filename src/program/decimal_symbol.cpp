/*
 * Asks Qt for the locale's decimal symbol at each call.
 */
#include "program/decimal_symbol.h"

#include <QLocale>

std::string SystemDecimalSymbol() {
    const QString symbol = QLocale::system().decimalPoint();
    return symbol.isEmpty() ? std::string(".") : symbol.toStdString();
}
