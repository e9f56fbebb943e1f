#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>
#include <vector>

// A private Xvfb display with openbox for benchmarks that start real programs, and an
// Xlib connection to watch the screen.
class BenchDisplay {
  public:
    BenchDisplay(int width, int height);
    ~BenchDisplay();

    const std::string& Name() const { return name_; }
    // The colour of one root pixel as 0xRRGGBB.
    unsigned long RootPixel(int x, int y);
    // Starts a program on the display; its process id.
    pid_t Launch(const std::string& program, const std::vector<std::string>& args = {});
    // Runs a command on the display to its end; its standard output.
    std::string Run(const std::vector<std::string>& argv);
    // Polls until the root pixel has the colour; false after timeoutMs.
    bool WaitForPixel(int x, int y, unsigned long colour, int timeoutMs);

  private:
    std::string name_;
    pid_t xvfb_ = -1;
    pid_t windowManager_ = -1;
    Display* display_ = nullptr;
};

// Ends a started program and reaps it.
void Stop(pid_t pid);
// The peak resident set size of a running process, in kilobytes.
long PeakResidentKiB(pid_t pid);
