/*
 * Builds the font anew on each call.
 */
#include "app/window/form_font.h"

#include "canvas/gothic_families.h"

QFont FormFont() {
    QFont font;
    font.setFamilies(GothicFamilies());
    // Pixels, unlike points, don't scale with logical DPI.
    font.setPixelSize(16);
    return font;
}
