// A marker is a round disc at every scale of the screen: at a device pixel ratio above 1 it
// is drawn in the screen's own pixels, four client pixels across times the ratio.
#include <gtest/gtest.h>

#include <cmath>

#include "document/draw_point.h"
#include "support/image_pixels.h"
#include "support/pixels.h"

namespace {

struct Disc {
    QRect bounds;
    std::vector<int> rowWidths;  // blue pixels in each row of the bounds
};

Disc MarkerIn(const QImage& picture) {
    Disc disc;
    disc.bounds = BoundsOf(PixelsOf(picture, 0xFF0000u, picture.rect()));
    for (int y = disc.bounds.top(); y <= disc.bounds.bottom(); ++y) {
        int width = 0;
        for (int x = disc.bounds.left(); x <= disc.bounds.right(); ++x) {
            width += ColourAt(picture, x, y) == 0xFF0000u;
        }
        disc.rowWidths.push_back(width);
    }
    return disc;
}

}  // namespace

TEST(MarkerScale, IsARoundDiscInTheScreensOwnPixelsAtEveryScale) {
    for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        Canvas canvas = WhiteCanvas(100, 100);
        canvas.SetDevicePixelRatio(ratio);
        DrawPoint(canvas, 50, 50, clBlue);
        const Disc disc = MarkerIn(canvas.Image());
        const int across = int(std::lround(4 * ratio));
        EXPECT_EQ(disc.bounds.width(), across);
        EXPECT_EQ(disc.bounds.height(), across);
        // Round: each row as wide as its mirror row, the widest in the middle, and (from
        // five pixels across) the corners left out.
        const std::vector<int> mirrored(disc.rowWidths.rbegin(), disc.rowWidths.rend());
        EXPECT_EQ(disc.rowWidths, mirrored);
        EXPECT_EQ(disc.rowWidths[disc.rowWidths.size() / 2], across);
        if (across >= 5) {
            EXPECT_LT(disc.rowWidths.front(), across);
        }
        // Where it stands: over client pixels 48 to 51, as at a ratio of 1.
        EXPECT_EQ(disc.bounds.left(), int(std::lround(48 * ratio)));
        EXPECT_EQ(disc.bounds.top(), int(std::lround(48 * ratio)));
    }
}

TEST(MarkerScale, ErasingInWhiteLeavesNoBlueAtAnyScale) {
    for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        Canvas canvas = WhiteCanvas(100, 100);
        canvas.SetDevicePixelRatio(ratio);
        DrawPoint(canvas, 50, 50, clBlue);
        DrawPoint(canvas, 50, 50, clWhite);
        EXPECT_TRUE(PixelsOf(canvas.Image(), 0xFF0000u, canvas.Image().rect()).empty());
    }
}
