#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "core/errors.h"

// The errors an action raises, for tests that assert the throw itself: a check inside a
// try with nothing after the call could never fail.

// The kind of the real-arithmetic error the action raises; a test failure if it raises
// none.
inline RealErrorKind RealErrorKindOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RealError& e) {
        return e.Kind();
    }
    ADD_FAILURE() << "no real-arithmetic error raised";
    return RealErrorKind::Overflow;
}

// The message of the real-arithmetic error the action raises; empty, and a test failure,
// if it raises none.
inline std::string RealErrorMessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RealError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no real-arithmetic error raised";
    return {};
}

// The code and message of the I/O error the action raises; code 0 if it raises none.
inline std::pair<int, std::string> IOErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const IOError& e) {
        return {e.Code(), e.what()};
    }
    return {0, ""};
}
