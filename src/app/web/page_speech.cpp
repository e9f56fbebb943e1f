#include <emscripten/val.h>

#include <QCoreApplication>
#include <QTimer>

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
    // Written once the page's mirror has followed the act (its updates wait for the act's
    // end as well, and were asked for first): a screen reader that hears what an act did
    // finds the page's table and controls showing it already.
    QTimer::singleShot(0, QCoreApplication::instance(), [text] {
        val region = val::global("document").call<val>("getElementById", val("trelmo-speech"));
        if (region.isNull() || region.isUndefined()) return;
        region.set("textContent", val(text.toStdString()));
    });
}

QString LastSaidOnPage() {
    return lastSaid;
}
