/*
 * Lists the gothic faces in order, the Windows names first.
 */
#include "canvas/gothic_families.h"

QStringList GothicFamilies() {
    return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
            QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
}
