#include <emscripten/val.h>

#include "app/web/page_speech.h"

namespace {

unsigned said = 0;
QString lastSaid;

}  // namespace

unsigned PageSpeechCount() {
    return said;
}

void SayOnPage(const QString& text) {
    using emscripten::val;
    ++said;
    lastSaid = text;
    val region = val::global("document").call<val>("getElementById", val("trelmo-speech"));
    if (region.isNull() || region.isUndefined()) return;
    region.set("textContent", val(text.toStdString()));
}

QString LastSaidOnPage() {
    return lastSaid;
}
