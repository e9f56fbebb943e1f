#pragma once

class TForm1;

// Keeps the page's HTML mirror of the window (its buttons and its plot, for a screen
// reader) in step with the window, both ways. A browser page's alone.
void MirrorInPage(TForm1& form);
