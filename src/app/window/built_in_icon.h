#pragma once

#include <QIcon>

// The icon's PNGs built in at every size (src/app/CMakeLists.txt draws them from the SVG),
// so that neither an icon theme nor the SVG engine loads before the window is on the
// screen: both lengthen the wait for the first frame (bench/startup_bench).
QIcon BuiltInIcon();
