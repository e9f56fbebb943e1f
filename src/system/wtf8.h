#pragma once

#include <string>
#include <string_view>

// Windows names files in UTF-16 that need not be valid: a surrogate may stand alone. The
// core's names are byte strings, so there a Windows name travels as WTF-8, which is UTF-8
// that also writes an unpaired surrogate in the three-byte form of its code unit. Every
// UTF-16 string survives the trip there and back, and a valid one is plain UTF-8.

// The WTF-8 bytes of units: a lead surrogate followed by a trail one is one four-byte
// character, any other surrogate the three bytes of its own unit.
std::string WtfEightOfUtf16(std::u16string_view units);

// The UTF-16 units of bytes read as WTF-8. A surrogate pair written as two three-byte forms
// (as CESU-8 does) gives its two units, which join again into the character. A byte that
// starts no well-formed sequence (a stray continuation byte, a cut or overlong form, a
// value beyond U+10FFFF) gives U+FFFD, and decoding goes on with the next byte.
std::u16string Utf16OfWtfEight(std::string_view bytes);
