#pragma once

#include <QKeySequence>
#include <QList>
#include <initializer_list>

// The system's own keys for a command, and those that editors commonly take besides.
QList<QKeySequence> StandardKeysWith(QKeySequence::StandardKey command,
                                     std::initializer_list<QKeySequence> common);
