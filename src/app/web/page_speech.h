#pragma once

#include <QString>

// In a browser page, whose Qt has no bridge to the screen reader, a text that assistive
// technology is to hear goes to the page's one live region, replacing the text before it.
// On a desktop the accessibility interfaces say it, and this does nothing.
void SayOnPage(const QString& text);

// How many texts the page has been given so far, so that a text meant for later can give
// way to one that came in the meantime.
unsigned PageSpeechCount();

// The text the page was given last; empty before the first.
QString LastSaidOnPage();
