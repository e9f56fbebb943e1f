#include "system/file_bytes.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>

#include "system/file_calls_windows.h"
#include "system/temporary_file.h"
#include "system/windows_errors.h"
#include "system/wtf8.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

[[noreturn]] void RaiseError(DWORD code) {
    throw IOErrorFromSystemError(code);
}

[[noreturn]] void RaiseLastError() {
    RaiseError(::GetLastError());
}

// The name Windows knows the file by: the core's names are its UTF-16 in WTF-8.
std::wstring WideName(const std::string& path) {
    const std::u16string units = Utf16OfWtfEight(path);
    return {units.begin(), units.end()};
}

// Owns an open handle and closes it on every path.
class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (IsOpen()) ::CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    // Closes now, so that a failing close can be reported.
    void Close() {
        const bool closed = ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
        if (!closed) RaiseLastError();
    }

  private:
    HANDLE handle_;
};

// Where the file's own name starts in target: after the last separator, or after the
// drive of a name such as "C:points.txt".
std::size_t NameStart(const std::wstring& target) {
    const std::size_t separator = target.find_last_of(L"\\/");
    if (separator != std::wstring::npos) return separator + 1;
    return target.size() >= 2 && target[1] == L':' ? 2 : 0;
}

// A fresh name beside the target, ".name.XXXXXX" with six random letters; the target's
// own name is cut short so that the suffix cannot push a long name over the limit.
std::wstring TemporaryName(const std::wstring& target, std::minstd_rand& letters) {
    static constexpr wchar_t kLetters[] =
        L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::size_t start = NameStart(target);
    std::wstring name = target.substr(0, start) + L"." + target.substr(start, 64) + L".";
    for (int i = 0; i < 6; ++i) name += kLetters[letters() % (std::size(kLetters) - 1)];
    return name;
}

// Creates the new file beside the target under a name nothing has yet; the handle is
// INVALID_HANDLE_VALUE, with the reason in GetLastError, where it cannot be created.
std::pair<HANDLE, std::wstring> CreateTemporaryFile(const std::wstring& target, FileCalls& calls) {
    std::minstd_rand letters(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring name = TemporaryName(target, letters);
        const HANDLE file = calls.CreateNew(name.c_str());
        if (file != INVALID_HANDLE_VALUE) return {file, std::move(name)};
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    return {INVALID_HANDLE_VALUE, {}};
}

void WriteAll(FileCalls& calls, HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!calls.Write(file, bytes.data(), size, &written)) RaiseLastError();
        // A write that takes nothing has run out of room.
        if (written == 0) RaiseError(ERROR_DISK_FULL);
        bytes.remove_prefix(std::min<std::size_t>(written, bytes.size()));
    }
}

// Writes into the target itself, cut to nothing first (which also frees the old
// contents' room on a full disk): for a device, and for a file that a new one cannot
// replace. Only here can a failed write damage the old file.
void WriteInPlace(const std::wstring& target, std::string_view bytes, FileCalls& calls) {
    FileHandle file(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) RaiseLastError();
    WriteAll(calls, file.Get(), bytes);
    if (!calls.Flush(file.Get())) RaiseLastError();
    file.Close();
}

// Writes bytes into a device (NUL, a console) through the handle open on it.
void WriteIntoDevice(FileHandle& device, std::string_view bytes, FileCalls& calls) {
    WriteAll(calls, device.Get(), bytes);
    device.Close();
}

bool Exists(const std::wstring& name) {
    return ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

void* FileCalls::CreateNew(const wchar_t* name) {
    return ::CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
}
bool FileCalls::Write(void* file, const void* data, unsigned long size, unsigned long* written) {
    return ::WriteFile(file, data, size, written, nullptr);
}
bool FileCalls::Flush(void* file) {
    return ::FlushFileBuffers(file);
}
bool FileCalls::Replace(const wchar_t* target, const wchar_t* replacement) {
    return ::ReplaceFileW(target, replacement, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                          nullptr);
}
bool FileCalls::Move(const wchar_t* from, const wchar_t* to) {
    return ::MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void ReadFileInChunks(const std::string& path,
                      const std::function<bool(std::string_view piece)>& consume,
                      ReadProgress* progress) {
    FileHandle file(::CreateFileW(WideName(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.IsOpen()) RaiseLastError();
    if (progress) {
        LARGE_INTEGER size{};
        const bool sized =
            ::GetFileType(file.Get()) == FILE_TYPE_DISK && ::GetFileSizeEx(file.Get(), &size);
        progress->size = sized ? size.QuadPart : -1;
    }

    std::uint64_t position = 0;
    char buffer[kReadChunkSize];
    while (true) {
        if (progress && progress->cancel) throw ReadCancelled();
        DWORD count = 0;
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &count, nullptr)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_BROKEN_PIPE) break;  // a pipe whose writer has gone has ended
            RaiseError(error);
        }
        if (count == 0) break;
        position += count;
        if (progress) progress->Advance(position);
        if (!consume(std::string_view(buffer, count))) break;
    }
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes, FileCalls& calls) {
    const std::wstring target = WideName(path);

    // What the user protected stays as it is: a read-only file, and (opening it for
    // writing is the test) a file whose security denies this user writing it.
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool existing = attributes != INVALID_FILE_ATTRIBUTES;
    if (!existing && ::GetLastError() != ERROR_FILE_NOT_FOUND) RaiseLastError();
    if (existing) {
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
            RaiseError(ERROR_ACCESS_DENIED);
        }
        FileHandle probe(::CreateFileW(target.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!probe.IsOpen()) RaiseLastError();
        if (::GetFileType(probe.Get()) != FILE_TYPE_DISK) {
            return WriteIntoDevice(probe, bytes, calls);
        }
    }

    // The new file, complete and flushed before it takes the target's place. Declared in
    // this order so that a failure closes the file before removing it.
    auto [handle, name] = CreateTemporaryFile(target, calls);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A folder that lets this user write its files but not create new ones.
        if (existing && error == ERROR_ACCESS_DENIED) return WriteInPlace(target, bytes, calls);
        RaiseError(error);
    }
    TemporaryFile temporary(std::move(name));
    FileHandle file(handle);
    WriteAll(calls, file.Get(), bytes);
    if (!calls.Flush(file.Get())) RaiseLastError();
    file.Close();

    if (existing ? calls.Replace(target.c_str(), temporary.Name().c_str())
                 : calls.Move(temporary.Name().c_str(), target.c_str())) {
        return temporary.Keep();
    }
    const DWORD error = ::GetLastError();
    // A replacement that is refused (a folder that denies deleting its files, security the
    // new file cannot take) where the file itself may be written.
    if (existing && error == ERROR_ACCESS_DENIED) return WriteInPlace(target, bytes, calls);
    // ReplaceFileW may fail this way after the old file is gone: the new one, complete on
    // the disk, then takes its name, which beats leaving neither; where even that fails, it
    // stays under its temporary name rather than be lost too.
    if (existing && error == ERROR_UNABLE_TO_MOVE_REPLACEMENT && !Exists(target)) {
        temporary.Keep();
        if (calls.Move(temporary.Name().c_str(), target.c_str())) return;
    }
    RaiseError(error);
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
    FileCalls system;
    ReplaceFileBytes(path, bytes, system);
}
