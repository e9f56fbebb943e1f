/*
 * Gathers whatever PNGs the :/icons resource folder holds into one QIcon.
 */
#include "app/window/built_in_icon.h"

#include <QDirIterator>

QIcon BuiltInIcon() {
    QIcon icon;
    QDirIterator pngs(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files);
    while (pngs.hasNext()) icon.addFile(pngs.next());
    return icon;
}
