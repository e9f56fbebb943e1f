/*
 * Replaces the text of the page's trelmo-speech element and counts every call, also one that finds
 * no such element.
 */
#include <emscripten/val.h>

#include "app/page_speech.h"

namespace {

unsigned said = 0;

}  // namespace

unsigned PageSpeechCount() {
    return said;
}

void SayOnPage(const QString& text) {
    using emscripten::val;
    ++said;
    val region = val::global("document").call<val>("getElementById", val("trelmo-speech"));
    if (region.isNull() || region.isUndefined()) return;
    region.set("textContent", val(text.toStdString()));
}
