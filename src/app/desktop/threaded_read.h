#pragma once

#include <memory>
#include <string>

#include "app/reading/background_read.h"

// The point file at path (its bytes, see file_names.h), read on a thread of its own at a
// priority below the window's.
std::unique_ptr<BackgroundRead> ReadFileInBackground(const std::string& path);

// The file at path for Read, shown by its name.
FileToRead NamedFile(const std::string& path);
