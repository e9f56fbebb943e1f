#pragma once

#include "app/error_report.h"

class QWidget;

// The ErrorReport of the window: a critical message box with an OK button, titled with
// the application title.
class MessageBoxReport : public ErrorReport {
  public:
    explicit MessageBoxReport(QWidget* parent) : parent_(parent) {}
    void Report(const std::string& message) override;

  private:
    QWidget* parent_;
};
