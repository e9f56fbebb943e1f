#pragma once

// Whether Store and Read show the system's own file dialog. On Windows it is the common
// file dialog that every program there shows; on Linux Qt's own dialog behaves the same on
// every desktop, with or without a portal.
bool UseSystemFileDialog();
