#include "canvas/gothic_families.h"

// Every Japanese Windows has the form's own face, under its Japanese and its English name;
// elsewhere Windows falls back to its own Japanese faces.
QStringList GothicFamilies() {
    return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic")};
}
