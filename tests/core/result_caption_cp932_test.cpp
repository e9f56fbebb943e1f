// The caption's labels in the window's own code page, converted by the C library's iconv
// (Linux only: MinGW has none).
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/result_caption.h"

namespace {

// The bytes of a UTF-8 text in code page 932.
std::vector<unsigned char> ToCP932(std::string_view utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string in(utf8);
    std::vector<char> out(in.size() * 2 + 8);
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    const std::size_t converted = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (converted == static_cast<std::size_t>(-1)) return {};
    return {out.data(), outPtr};
}

}  // namespace

TEST(ResultCaption, LabelsAreTheShiftJISBytesOfTheWindowText) {
    const std::vector<unsigned char> correlation = {0x91, 0x8A, 0x8A, 0xD6, 0x8C, 0x57,
                                                    0x90, 0x94, 0x20, 0x3D, 0x20};
    const std::vector<unsigned char> determination = {
        0x20, 0x20, 0x20, 0x20, 0x8C, 0x88, 0x92, 0xE8, 0x8C, 0x57, 0x90, 0x94, 0x20, 0x3D, 0x20};
    EXPECT_EQ(ToCP932(kCorrelationLabel), correlation);
    EXPECT_EQ(ToCP932(kDeterminationLabel), determination);
}
