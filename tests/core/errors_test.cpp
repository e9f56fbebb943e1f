/*
 * Checks the texts shown for errors and the arithmetic that raises or avoids them. Real and I/O
 * errors carry fixed Japanese messages, the report text may add a period to a message, and the
 * title comes from the executable's path. The last tests pin which error a division by zero raises
 * and how rounding, truncation and clamping treat halves, signs and large values.
 */
#include <gtest/gtest.h>

#include "core/error_report_text.h"
#include "core/errors.h"
#include "core/real_arith.h"

TEST(ErrorMessages, RealAndIOErrorsCarryTheSystemsTexts) {
    EXPECT_STREQ(RealError(RealErrorKind::InvalidOperation).what(), "不正な浮動小数点数演算命令");
    EXPECT_STREQ(RealError(RealErrorKind::ZeroDivide).what(), "0 による浮動小数点数除算");
    EXPECT_STREQ(RealError(RealErrorKind::Overflow).what(), "浮動小数点数のオーバーフロー");

    // Codes 103 and -7 have no text of their own and fall back to the numbered form, while Code()
    // still returns the number given.
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {2, "ファイルが見つかりません"},
        {3, "不正なファイル名です"},
        {4, "オープンしたファイルが多すぎます"},
        {5, "ファイルへのアクセスが拒否されました"},
        {100, "ファイルの末尾以降を読み込みました"},
        {101, "ディスクがいっぱいです"},
        {106, "入力値が数値ではありません"},
        {103, "I/O エラー (103)"},
        {-7, "I/O エラー (-7)"},
    };
    for (const auto& c : cases) {
        const IOError error(c.code);
        EXPECT_STREQ(error.what(), c.message) << c.code;
        EXPECT_EQ(error.Code(), c.code);
    }
}

// A system's number is shown as the system gave it: EIO (5) must not borrow the words of
// access denied, and a Windows error number beyond int stays unsigned.
TEST(ErrorMessages, NumberedMessagesShowTheNumberAsGiven) {
    const struct {
        long long number;
        const char* message;
    } cases[] = {
        {5, "I/O エラー (5)"},
        {103, "I/O エラー (103)"},
        {-7, "I/O エラー (-7)"},
        {4294967295LL, "I/O エラー (4294967295)"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberedIOErrorMessage(c.number), c.message) << c.number;
}

// The last character is compared with ".": "/" comes directly after it and gets a period, "-"
// directly before it and gets none. The final byte of Japanese text must count as above ".", and
// an empty message becomes a lone period.
TEST(ErrorReportText, AppendsAPeriodUnlessTheMessageEndsInOneOrBelowIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"不正な浮動小数点数演算命令", "不正な浮動小数点数演算命令."},
        {"I/O エラー (103)", "I/O エラー (103)"},  // ")" sorts below "."
        {"done.", "done."},
        {"trailing space ", "trailing space "},
        {"dash-", "dash-"},  // "-" sorts below "."
        {"slash/", "slash/."},
        {"", "."},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorReportText(c.message), c.shown) << c.message;
}

// The extension goes and the remaining letters become lower case after the first. A dot in a
// folder name or at the start of the file name begins no extension.
TEST(ApplicationTitle, IsTheExecutableNameCapitalised) {
    EXPECT_EQ(ApplicationTitle("/usr/local/bin/trelmo"), "Trelmo");
    EXPECT_EQ(ApplicationTitle("build/TRELMO.EXE"), "Trelmo");
    EXPECT_EQ(ApplicationTitle("trelmo"), "Trelmo");
    EXPECT_EQ(ApplicationTitle("/opt/x.y/.hidden"), ".hidden");
}

TEST(RealArithmetic, DivisionByZeroRaisesTheMatchingError) {
    try {
        Divide(1.0L, 0.0L);
        // Reached only if Divide returns; FAIL then ends the test.
        FAIL() << "no error";
    } catch (const RealError& e) {
        EXPECT_EQ(e.Kind(), RealErrorKind::ZeroDivide);
    }
    try {
        Divide(0.0L, 0.0L);
        FAIL() << "no error";
    } catch (const RealError& e) {
        EXPECT_EQ(e.Kind(), RealErrorKind::InvalidOperation);
    }
    EXPECT_EQ(Divide(3.0L, 2.0L), 1.5L);
}

TEST(RealArithmetic, RoundGoesToTheEvenNeighbourAndTruncTowardZero) {
    EXPECT_EQ(Round(179.5L), 180.0L);
    EXPECT_EQ(Round(188.5L), 188.0L);
    EXPECT_EQ(Round(-2.5L), -2.0L);
    // The comparison holds for either sign of zero, so this does not pin the sign.
    EXPECT_EQ(Trunc(-0.99L), 0.0L);
    EXPECT_EQ(Trunc(52.999L), 52.0L);
    EXPECT_EQ(ClampToInt32(1e12L), 2147483647);
    // Written as a difference because 2147483648 does not fit in an int.
    EXPECT_EQ(ClampToInt32(-1e12L), -2147483647 - 1);
}
