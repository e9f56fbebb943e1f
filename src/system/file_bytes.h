#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/read_progress.h"

// The system calls a Store makes, through which tests make it fail part-way. Each system
// declares them in its own terms in system/file_calls_<system>.h (file_calls_posix.h,
// file_calls_windows.h), included by that system's file_bytes_<system>.cpp and its tests;
// the rest of the program never needs more than this name.
class FileCalls;

// The most bytes ReadFileInChunks hands over at once.
inline constexpr std::size_t kReadChunkSize = 1 << 16;

// Hands the bytes of the file at path to consume in order, in pieces of at most
// kReadChunkSize, until the file ends or consume returns false; memory stays that of one
// piece whatever the file's size. A FIFO is opened without waiting for a writer. Raises
// the IOError of the failing call; a name whose folder does not exist is an invalid path
// (3), not a missing file (2).
//
// The holes of a sparse file hold nothing but zero bytes, blanks to every reader here:
// they are not read, and each hands consume one zero byte instead, so that it still
// separates what lies on either side of it. A terabyte of holes takes a moment.
//
// With progress, the read keeps its counters up to date after every piece and hole, so
// they never lag behind by more than kReadChunkSize bytes of reading, and checks
// progress->cancel before each read and, while a FIFO or device makes it wait, at least
// every 100 ms; once set, it closes the file and raises ReadCancelled. Without progress a
// FIFO is waited for as long as it takes.
void ReadFileInChunks(const std::string& path,
                      const std::function<bool(std::string_view piece)>& consume,
                      ReadProgress* progress = nullptr);

// Makes bytes the contents of the file at path, creating it if need be, without ever
// overriding what the user protected, and keeping what the file was:
// - a new or existing regular file gets a new file in the same folder (unnamed where the
//   file system allows, so that no stray file can outlive a killed Store) with the old
//   one's owner, group and mode and every extended attribute this user can read (the POSIX
//   ACL, system.posix_acl_access, included), flushed to the disk and only then renamed
//   over the target, and the folder flushed after it; a failure at any step leaves an
//   existing file as it was. Where the old file has no ACL, an ACL the new one took from
//   its folder's default ACL is removed, so that the new file grants exactly what the old
//   one did;
// - an existing file this user may not write is refused with access denied (5), untouched;
// - a target that is no regular file (a FIFO, a device) is written in place, never replaced;
//   a FIFO that nobody reads is access denied;
// - a writable file is written in place (cut to nothing, written, flushed) where a rename
//   would change what the file is or is refused: in a folder this user may not write, in
//   a sticky folder that keeps another user's file from being replaced, where the new file
//   cannot take the old one's owner, group, mode or extended attributes (another user's
//   file; an attribute this user may read but not set, such as a security.* one; one this
//   user may not read; a file system that takes no such attribute), and where the
//   file has more than one name (a hard link). These are the only cases where a failed
//   write (a full disk) leaves the old file damaged.
// A symbolic link is followed to the file it names, which is written or, when it does not
// exist yet, created; the link stays a link. Raises the IOError of the failing call.
//
// On Windows names are the UTF-16 of the path in WTF-8 (see wtf8.h), and the same contract
// holds in that system's terms, with these differences: the new file has a name of its own
// beside the target (".name.XXXXXX") while it is written and flushed, which a Store killed
// then leaves behind; it replaces an existing file through ReplaceFileW, so the file keeps
// its attributes, security and creation time, and a new one through a write-through move;
// a read-only file is access denied (5); a file is written in place where creating the new
// file or replacing the old one is refused with access denied (a folder that lets this
// user write its files but not create or delete them), and a device is written into. There
// are no FIFOs, and the holes of a sparse file are read as the zero bytes they hold; a
// pipe that makes the read wait is waited for.
void ReplaceFileBytes(const std::string& path, std::string_view bytes, FileCalls& calls);
void ReplaceFileBytes(const std::string& path, std::string_view bytes);
