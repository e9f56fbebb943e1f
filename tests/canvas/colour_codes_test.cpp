/*
 * Checks the one-byte codes that stand for colours: the codes and colours must match one to one in
 * both directions, colours outside that set must be refused, and the colour table must agree with
 * the codes.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "canvas/colour_codes.h"

TEST(ColourCodes, EveryColourTheProgramDrawsReadsBackAsItself) {
    const TColor drawn[] = {clBlack, clWhite, clBtnFace, clBlue, clRed};
    for (const TColor c : drawn) {
        EXPECT_EQ(ColourOfCode(CodeOf(c)), c) << std::hex << c;
        // Reading back is not enough by itself; the codes must also differ in pairs.
        for (const TColor other : drawn) {
            if (other != c) {
                EXPECT_NE(CodeOf(other), CodeOf(c)) << std::hex << c;
            }
        }
    }
}

TEST(ColourCodes, EveryCodeIsTheCodeOfTheColourItReadsAs) {
    for (int code = 0; code < 256; ++code) {
        const TColor c = ColourOfCode(uchar(code));
        // Fatal, because CodeOf throws for a colour that has no code.
        ASSERT_TRUE(HasCode(c)) << code;
        EXPECT_EQ(CodeOf(c), code);
        EXPECT_EQ(CodeGrey(c), QColor(code, code, code));
    }
}

// A colour without a code of its own is a programming error, never stored as another.
TEST(ColourCodes, RefusesColoursItCannotStore) {
    // Near-black greys, plain mixtures and a value wider than 24 bits are all refused, not rounded
    // to a neighbour.
    const TColor refused[] = {0x010101, 0x020202, 0x00FF00, 0x123456,
                              0xFF00FF, 0x808081, 0x1FFFFFF};
    for (const TColor c : refused) {
        EXPECT_FALSE(HasCode(c)) << std::hex << c;
        EXPECT_THROW(CodeOf(c), std::logic_error) << std::hex << c;
    }
}

TEST(ColourCodes, TheColourTableShowsEachCodeInItsColour) {
    const QList<QRgb>& table = CodeColourTable();
    ASSERT_EQ(table.size(), 256);
    EXPECT_EQ(table[CodeOf(clBlue)], qRgb(0, 0, 255));
    EXPECT_EQ(table[CodeOf(clRed)], qRgb(255, 0, 0));
    EXPECT_EQ(table[CodeOf(clBtnFace)], qRgb(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(table[0], qRgb(0, 0, 0));
}
