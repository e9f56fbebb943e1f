/*
 * Keeps the address's fragment in step with the point set, leaving path and query as they are.
 */
#include <emscripten/val.h>

#include <string>

#include "app/web/page_address.h"
#include "core/points_address.h"

void ShowSetInAddress(const PointSet& points) {
    using emscripten::val;
    const std::string fragment = PointsFragment(PointsInUse(points));
    const val location = val::global("location");
    const std::string hash = location["hash"].as<std::string>();
    // The browser's hash includes the '#', which the fragment lacks.
    if (fragment.empty() ? hash.empty() : hash == "#" + fragment) return;
    const std::string here =
        location["pathname"].as<std::string>() + location["search"].as<std::string>();
    const val history = val::global("history");
    // The current state is passed back because replaceState would otherwise overwrite it.
    history.call<void>("replaceState", history["state"], val(""),
                       val(fragment.empty() ? here : here + "#" + fragment));
}
