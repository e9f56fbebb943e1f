/*
 * Keeps no text, so the count stays 0 whatever was said.
 */
#include "app/page_speech.h"

void SayOnPage(const QString&) {}

unsigned PageSpeechCount() {
    return 0;
}

QString LastSaidOnPage() {
    return {};
}
