#pragma once

#include <QStringList>

// The faces the program writes Japanese in: "ＭＳ Ｐゴシック" first, then the Japanese gothic
// faces installed here that stand in for it.
QStringList GothicFamilies();
