/*
 * Lists the system's bindings first, then appends each common key not already there, so no key
 * repeats.
 */
#include "app/window/standard_keys.h"

QList<QKeySequence> StandardKeysWith(QKeySequence::StandardKey command,
                                     std::initializer_list<QKeySequence> common) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    for (const QKeySequence& key : common) {
        if (!keys.contains(key)) keys.append(key);
    }
    return keys;
}
