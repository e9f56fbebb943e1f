#pragma once

#include "core/point_set.h"

// In a browser page the address is a link to the set shown: after each act its fragment
// becomes "#points=x,y;…" (points_address.h), replaced in place so that no entry is added
// to the page's history, and an empty set has none. A desktop has no address: nothing.
void ShowSetInAddress(const PointSet& points);
