/*
 * Has an empty body, so callers can report each change without a platform check.
 */
#include "app/page_address.h"

void ShowSetInAddress(const PointSet&) {}
