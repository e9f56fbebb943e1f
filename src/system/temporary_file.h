#pragma once

#include <filesystem>
#include <system_error>
#include <utility>

// The new file of a Store, written beside its target under a name of its own: removed again
// when this goes out of scope unless it has been put into place by then (Keep), so that a
// Store that fails part-way leaves no stray file behind. The name is in the system's own
// form (bytes on Linux, UTF-16 on Windows), as each system's calls take it.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::filesystem::path name) : name_(std::move(name)) {}
    ~TemporaryFile() {
        std::error_code ignored;  // nothing is left to report a failure to
        if (!kept_) std::filesystem::remove(name_, ignored);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& Name() const { return name_; }
    // The file has taken the target's place, or stays as the only copy of the new bytes.
    void Keep() { kept_ = true; }

  private:
    std::filesystem::path name_;
    bool kept_ = false;
};
