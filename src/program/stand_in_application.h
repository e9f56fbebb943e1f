#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// A Qt application object (QCoreApplication, QGuiApplication) made from arguments of the
// program's choosing instead of its command line, where Qt must not see that: a file named
// like one of Qt's options ("-style") would be taken for the option. Qt keeps argc and argv
// for as long as the application lives and takes its own options out of them; this object
// holds both for exactly that long.
template <class Application>
class StandInApplication {
  public:
    // The first argument is the program's name, which Qt names the application after.
    explicit StandInApplication(std::initializer_list<const char*> arguments)
        : arguments_(arguments.begin(), arguments.end()),
          argv_(PointersTo(arguments_)),
          argc_(static_cast<int>(arguments_.size())),
          application_(argc_, argv_.data()) {}
    StandInApplication(const StandInApplication&) = delete;
    StandInApplication& operator=(const StandInApplication&) = delete;

  private:
    // argv as C has it: one pointer per argument, then a null pointer.
    static std::vector<char*> PointersTo(std::vector<std::string>& arguments) {
        std::vector<char*> pointers;
        for (std::string& argument : arguments) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
    int argc_;
    Application application_;
};
