#pragma once

#include <string>

#include "core/error_report_text.h"

// Reports an error that ended a handler. The window uses a message box; tests record.
class ErrorReport {
  public:
    virtual ~ErrorReport() = default;
    virtual void Report(const std::string& message) = 0;
};
