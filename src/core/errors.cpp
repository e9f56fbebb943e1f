/*
 * Builds the Japanese message texts and the exceptions that carry them. Each constructor settles
 * its text when the object is made, so what() needs no later lookup, and keeps the kind or code
 * beside it for handlers that need to tell errors apart.
 */
#include "core/errors.h"

#include <string_view>

std::string RealErrorMessage(RealErrorKind kind) {
    switch (kind) {
        case RealErrorKind::InvalidOperation:
            return "不正な浮動小数点数演算命令";
        case RealErrorKind::ZeroDivide:
            return "0 による浮動小数点数除算";
        case RealErrorKind::Overflow:
            return "浮動小数点数のオーバーフロー";
    }
    // Reached only by a value outside the enumeration, which gets the InvalidOperation text.
    return "不正な浮動小数点数演算命令";
}

std::string IOErrorMessage(int code) {
    switch (code) {
        case ioFileNotFound:
            return "ファイルが見つかりません";
        case ioInvalidName:
            return "不正なファイル名です";
        case ioTooManyFiles:
            return "オープンしたファイルが多すぎます";
        case ioAccessDenied:
            return "ファイルへのアクセスが拒否されました";
        case ioReadPastEnd:
            return "ファイルの末尾以降を読み込みました";
        case ioDiskFull:
            return "ディスクがいっぱいです";
        case ioInvalidNumber:
            return "入力値が数値ではありません";
        default:
            return NumberedIOErrorMessage(code);
    }
}

std::string NumberedIOErrorMessage(long long number) {
    return "I/O エラー (" + std::to_string(number) + ")";
}

// The base is initialised before kind_, so the text is built from the parameter.
RealError::RealError(RealErrorKind kind)
    : std::runtime_error(RealErrorMessage(kind)), kind_(kind) {}

IOError::IOError(int code) : std::runtime_error(IOErrorMessage(code)), code_(code) {}

// The message is kept as given, without a lookup by code.
IOError::IOError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
