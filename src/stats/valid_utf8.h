#pragma once

#include <string>
#include <string_view>

// text with every byte sequence that is not valid UTF-8 replaced by U+FFFD, exactly as
// Qt's QString::fromUtf8(text).toUtf8() gives it: a bad lead byte, a sequence cut short
// by a byte that does not continue it, an overlong form, a surrogate or a value above
// U+10FFFF costs one U+FFFD for its first byte, and decoding goes on at the next byte; a
// sequence cut short by the end of the text becomes one U+FFFD per byte. A byte order
// mark at the start is dropped, as Qt drops it.
std::string ValidUtf8(std::string_view text);
