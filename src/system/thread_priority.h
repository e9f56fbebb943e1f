#pragma once

// Lets the calling thread yield the processor to the window's thread: an endless input
// keeps a core busy, and the window must still paint and answer Cancel and Exit at once
// on a machine with few cores.
void LowerThisThreadsPriority();
