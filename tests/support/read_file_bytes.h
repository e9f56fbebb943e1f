#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "system/file_bytes.h"

// The file's bytes as ReadFileInChunks hands them over, each piece checked on the way.
inline std::string ReadFileBytes(const std::string& path) {
    std::string bytes;
    ReadFileInChunks(path, [&](std::string_view piece) {
        EXPECT_FALSE(piece.empty());
        EXPECT_LE(piece.size(), kReadChunkSize);
        bytes.append(piece);
        return true;
    });
    return bytes;
}
