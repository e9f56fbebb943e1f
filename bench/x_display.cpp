/*
 * Runs programs on a private X display and watches its screen. The constructor starts Xvfb, learns
 * the display's name from it, connects, and only then starts openbox, which needs that name.
 * Launch and Run start their children through the same Spawn; Run reaps its own child, while a
 * launched one is left for the caller to end with Stop.
 */
#include "x_display.h"

#include <X11/Xutil.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace {

// Qt wants a private runtime folder; a fresh machine's root session may have none.
std::string RuntimeDir() {
    const std::string dir = "/tmp/trelmo-bench-runtime-" + std::to_string(getuid());
    mkdir(dir.c_str(), 0700);
    return dir;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::string& display, int stdoutFd = -1) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        // An inherited platform choice, such as offscreen, would keep a Qt program off this
        // display.
        unsetenv("QT_QPA_PLATFORM");
        if (!getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", RuntimeDir().c_str(), 1);
        if (stdoutFd >= 0) dup2(stdoutFd, 1);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails; _exit skips the exit handlers and buffers copied from
        // the parent.
        _exit(127);
    }
    return pid;
}

}  // namespace

void Stop(pid_t pid) {
    // The pid fields start at -1, and kill would take -1 as every process it may signal and 0 as
    // the caller's own group.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // 200 polls of 10 ms give the process about two seconds to end on SIGTERM before SIGKILL.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

long PeakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    // Stays -1 when the process has no readable status or no VmHWM line.
    long value = -1;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            break;
        }
    }
    return value;
}

BenchDisplay::BenchDisplay(int width, int height) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // With -displayfd 1 Xvfb picks a free display number and writes it with a newline to its
    // standard output, here the pipe.
    xvfb_ = Spawn({"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"}, "",
                  pipeFds[1]);
    // With the parent's write end open, the read below would never see end of file if Xvfb died
    // without reporting.
    close(pipeFds[1]);
    std::string number;
    char c;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb reports no display");
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) throw std::runtime_error("cannot open " + name_);
    windowManager_ = Spawn({"openbox"}, name_);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

BenchDisplay::~BenchDisplay() {
    if (display_) XCloseDisplay(display_);
    Stop(windowManager_);
    Stop(xvfb_);
}

unsigned long BenchDisplay::RootPixel(int x, int y) {
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    // Keeps the 24 colour bits, so that the value compares equal to 0xRRGGBB.
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

pid_t BenchDisplay::Launch(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return Spawn(argv, name_);
}

std::string BenchDisplay::Run(const std::vector<std::string>& argv) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = Spawn(argv, name_, pipeFds[1]);
    close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, std::size_t(n));
    close(pipeFds[0]);
    // Reaped only after the pipe is drained: a child with more output than the pipe holds blocks
    // until it is read.
    waitpid(pid, nullptr, 0);
    return out;
}

bool BenchDisplay::WaitForPixel(int x, int y, unsigned long colour, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The deadline is checked before each look, so a timeout of 0 returns false without reading a
    // pixel.
    while (std::chrono::steady_clock::now() < deadline) {
        if (RootPixel(x, y) == colour) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}
