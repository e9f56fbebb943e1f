// Built only by the test numeric_core_cannot_include_qt, with the core's own settings: it
// must fail, because nothing in the core can see Qt's headers.
#include <QString>

QString NotReachable();
