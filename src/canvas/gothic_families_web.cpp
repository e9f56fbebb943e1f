#include "canvas/gothic_families.h"

// The page has one Japanese face, built into the program (see the web site's build): the
// glyphs of the program's own texts from IPAPGothic, under a family name of its own.
QStringList GothicFamilies() {
    return {QStringLiteral("Trelmo PGothic")};
}
