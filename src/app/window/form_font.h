#pragma once

#include <QFont>

// The window's font, which its prompt and buttons use: the gothic faces at 16 pixels.
QFont FormFont();
