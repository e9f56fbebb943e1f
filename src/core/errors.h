#pragma once

#include <stdexcept>
#include <string>

// Errors raised by the run time. Handlers never catch them: the window's one event
// dispatch hands their message to the ErrorReport and goes on with the next event.

enum class RealErrorKind { InvalidOperation, ZeroDivide, Overflow };

class RealError : public std::runtime_error {
  public:
    explicit RealError(RealErrorKind kind);
    RealErrorKind Kind() const { return kind_; }

  private:
    RealErrorKind kind_;
};

class IOError : public std::runtime_error {
  public:
    explicit IOError(int code);
    // For conditions that carry a message of their own rather than a run-time code.
    IOError(int code, const std::string& message);
    int Code() const { return code_; }

  private:
    int code_;
};

// I/O codes of the run time that the point files can meet.
inline constexpr int ioFileNotFound = 2;
inline constexpr int ioInvalidName = 3;
inline constexpr int ioTooManyFiles = 4;
inline constexpr int ioAccessDenied = 5;
inline constexpr int ioReadPastEnd = 100;
inline constexpr int ioDiskFull = 101;
inline constexpr int ioInvalidNumber = 106;

std::string RealErrorMessage(RealErrorKind kind);
// The message of an I/O code: the run time's words for the codes above, else
// NumberedIOErrorMessage(code).
std::string IOErrorMessage(int code);
// "I/O エラー (n)": the message of a code without words of its own, and of a system's
// error number that no code above stands for, shown as the system gave it.
std::string NumberedIOErrorMessage(long long number);
