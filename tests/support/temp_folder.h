/*
 * Gives a test a folder of its own on disk and helpers to fill and inspect it. The constructor
 * makes the folder, the destructor removes it, and ReadBytes and WriteBytes move whole files in
 * binary, so that "\r\n" stays two bytes on any system.
 */
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with its contents.
class TempFolder {
  public:
    TempFolder() {
#ifdef _WIN32
        // Windows has no mkdtemp: a random name that nothing has yet.
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const auto name = std::filesystem::temp_directory_path() /
                              ("trelmo-" + std::to_string(random() % 1000000000u));
            // create_directory returns false when the name is already there; path_ then stays
            // empty and the loop draws another name.
            if (std::filesystem::create_directory(name)) path_ = name;
        }
        if (path_.empty()) throw std::runtime_error("no temporary folder");
#else
        std::string name = (std::filesystem::temp_directory_path() / "trelmo-XXXXXX").string();
        // mkdtemp overwrites the six X's in the buffer it is given, so path_ can be taken from
        // name only afterwards.
        if (!mkdtemp(name.data())) throw std::runtime_error("no temporary folder");
        path_ = name;
#endif
    }
    ~TempFolder() {
        // The error_code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor ends the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, perhaps while the other is still in use.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const {
        return path_;
    }
    std::string operator/(const std::string& name) const {
        return (path_ / name).string();
    }

    // The names in the folder, sorted, hidden ones included.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
