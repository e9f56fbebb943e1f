#include "app/announcements.h"

namespace {

QString At(Point p) {
    return QStringLiteral("x %1, y %2").arg(p.X).arg(p.Y);
}

}  // namespace

QString PointCountText(std::int32_t count) {
    return count == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(count);
}

QString CursorText(Point p, bool pointThere) {
    return At(p) + (pointThere ? QStringLiteral(", point here") : QString());
}

QString AddedText(Point p, std::int32_t count) {
    return QStringLiteral("Point added at ") + At(p) + QStringLiteral(". ") + PointCountText(count);
}

QString NotAddedText(Point p, std::int32_t count) {
    const QString why = count >= MaxPoints ? QStringLiteral("No point added, the set is full")
                                           : QStringLiteral("Point already at ") + At(p);
    return why + QStringLiteral(". ") + PointCountText(count);
}

QString DeletedText(Point p, std::int32_t count) {
    return QStringLiteral("Point deleted at ") + At(p) + QStringLiteral(". ") +
           PointCountText(count);
}

QString NothingToDeleteText(Point p, std::int32_t count) {
    return QStringLiteral("No point near ") + At(p) + QStringLiteral(". ") + PointCountText(count);
}
