// ReadFileInChunks and ReplaceFileBytes in Windows terms: wide names, ReplaceFileW, the
// read-only attribute, and Windows error codes.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/error_of.h"
#include "support/read_file_bytes.h"
#include "support/temp_folder.h"
#include "system/file_bytes.h"
#include "system/file_calls_windows.h"
#include "system/windows_errors.h"
#include "system/wtf8.h"

namespace {

// Pairs a code with the text IOErrorMessage gives for it, in the shape IOErrorOf returns, so one
// comparison checks number and message together.
std::pair<int, std::string> Expected(int code) {
    return {code, IOErrorMessage(code)};
}

// For a Windows error without a run-time code: the number passes through and the message is a
// general text holding it in decimal. 1176 gives {1176, "I/O エラー (1176)"}.
std::pair<int, std::string> Unlisted(DWORD code) {
    return {static_cast<int>(code), "I/O エラー (" + std::to_string(code) + ")"};
}

// The core's name for a wide name: its UTF-16 in WTF-8.
std::string CoreName(const std::wstring& name) {
    // The copy goes unit by unit, which works because wchar_t is 16 bits wide on Windows. An
    // unpaired surrogate therefore reaches the conversion unchanged.
    return WtfEightOfUtf16(std::u16string(name.begin(), name.end()));
}

// The folder's names as Windows has them, sorted; unlike TempFolder::Names these include
// names that are no valid UTF-16.
std::vector<std::wstring> WideNames(const TempFolder& folder) {
    // native() hands over the wide name without any conversion, so a name with an unpaired
    // surrogate can be compared as it is.
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().native());
    }
    // A directory iterator promises no order, so without the sort a comparison with a list of
    // several names could fail at random.
    std::sort(names.begin(), names.end());
    return names;
}

// Built from wide strings alone, so the name reaches Windows exactly as the test spells it, with
// no conversion on the way.
std::wstring WidePath(const TempFolder& folder, const std::wstring& name) {
    return folder.Path().native() + L"\\" + name;
}

// True where nothing holds the file open: an open that shares nothing succeeds.
bool OpenedByNobody(const std::wstring& path) {
    // Share mode 0 makes the open fail while another handle has the file open for reading, writing
    // or deleting. A missing file gives false too, so a true result also shows that the file
    // exists.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    return true;
}

// Which file a name stands for: a write in place keeps it, a replacement does not.
std::uint64_t FileIndexOf(const std::wstring& path) {
    // Access 0 asks for information about the file and not its contents, and sharing both reads
    // and writes keeps this probe from clashing with other handles.
    const HANDLE file = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION information{};
    // If the open failed, this call fails as well. The expectation below then records it and the
    // function returns 0 from the zeroed structure.
    const bool known = ::GetFileInformationByHandle(file, &information);
    ::CloseHandle(file);
    EXPECT_TRUE(known) << "no file information";
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 4294967301.
    return std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
}

// Wine's ntdll exports wine_get_version and that of Windows does not, so finding the export tells
// them apart. GetModuleHandleW adds no reference, so nothing has to be released.
bool RunningUnderWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

// Each call can be made to fail with a Windows error, or to do less than asked.
class ScriptedCalls : public FileCalls {
  public:
    // Zero means the call is not made to fail and goes on to the real FileCalls. Otherwise the
    // value becomes the thread's last error.
    DWORD createError = 0, writeError = 0, flushError = 0, replaceError = 0, moveError = 0;
    // Counted down by Write as bytes go through, and without effect while writeError is 0. Because
    // it is used up, a ScriptedCalls with this set serves for one scenario.
    std::size_t writeBeforeError = 0;  // bytes that go through before writeError strikes
    bool writeNothing = false;
    unsigned long writeAtMost = 0;  // 0: everything asked
    // Run by Replace before it fails, to leave what a failing ReplaceFileW can leave.
    std::function<void(const wchar_t* target)> beforeReplaceFails;

    // Failure is reported as CreateFileW does it, with INVALID_HANDLE_VALUE and not null, so the
    // false that Fail returns is dropped here.
    void* CreateNew(const wchar_t* name) override {
        if (!createError) return FileCalls::CreateNew(name);
        Fail(createError);
        return INVALID_HANDLE_VALUE;
    }
    // The order of the checks matters: a spent budget fails first, then a write of nothing, then
    // the two limits on size. With writeError set and writeBeforeError 7, a request for 24 bytes
    // writes 7 and succeeds, and the next call fails because the budget is 0.
    bool Write(void* file, const void* data, unsigned long size, unsigned long* written) override {
        if (writeError && writeBeforeError == 0) return Fail(writeError);
        if (writeNothing) {
            *written = 0;
            // Success with zero bytes written sets no last error, so the caller has to notice the
            // lack of progress by itself.
            return true;
        }
        if (writeAtMost) size = std::min(size, writeAtMost);
        if (writeError) {
            // The minimum is taken as size_t and cannot exceed size, so narrowing it back to
            // unsigned long loses nothing.
            size = static_cast<unsigned long>(std::min<std::size_t>(size, writeBeforeError));
            writeBeforeError -= size;
        }
        return FileCalls::Write(file, data, size, written);
    }
    bool Flush(void* file) override {
        return flushError ? Fail(flushError) : FileCalls::Flush(file);
    }
    bool Replace(const wchar_t* target, const wchar_t* replacement) override {
        if (!replaceError) return FileCalls::Replace(target, replacement);
        // The hook runs before Fail because calls it makes, such as DeleteFileW, may change the
        // last error. Fail then sets the code the caller is meant to see.
        if (beforeReplaceFails) beforeReplaceFails(target);
        return Fail(replaceError);
    }
    bool Move(const wchar_t* from, const wchar_t* to) override {
        return moveError ? Fail(moveError) : FileCalls::Move(from, to);
    }

  private:
    // Imitates a failing Windows call, with the last error set and false returned, so that the
    // bool overrides can return its result directly.
    static bool Fail(DWORD code) {
        ::SetLastError(code);
        return false;
    }
};

}  // namespace

// The table covers both outcomes: several Windows errors that share one run-time code, and errors
// that keep their own number with the general message.
TEST(SystemErrors, MapWindowsErrorsToTheRunTimeCodes) {
    const struct {
        DWORD error;
        std::pair<int, std::string> expected;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, Expected(ioFileNotFound)},
        {ERROR_PATH_NOT_FOUND, Expected(ioInvalidName)},
        {ERROR_INVALID_NAME, Expected(ioInvalidName)},
        {ERROR_BAD_PATHNAME, Expected(ioInvalidName)},
        {ERROR_DIRECTORY, Expected(ioInvalidName)},
        {ERROR_FILENAME_EXCED_RANGE, Expected(ioInvalidName)},
        {ERROR_TOO_MANY_OPEN_FILES, Expected(ioTooManyFiles)},
        {ERROR_ACCESS_DENIED, Expected(ioAccessDenied)},
        {ERROR_SHARING_VIOLATION, Expected(ioAccessDenied)},
        {ERROR_WRITE_PROTECT, Expected(ioAccessDenied)},
        {ERROR_LOCK_VIOLATION, Expected(ioAccessDenied)},
        {ERROR_UNABLE_TO_REMOVE_REPLACED, Expected(ioAccessDenied)},
        {ERROR_DISK_FULL, Expected(ioDiskFull)},
        {ERROR_HANDLE_DISK_FULL, Expected(ioDiskFull)},
        // Others keep their own number, even where it is one of the codes above.
        {ERROR_INVALID_HANDLE, Unlisted(6)},
        {ERROR_NOT_READY, Unlisted(21)},
        {ERROR_CRC, Unlisted(23)},
        {ERROR_UNABLE_TO_MOVE_REPLACEMENT, Unlisted(1176)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const IOError e = IOErrorFromSystemError(c.error);
        // Code and text are compared as one pair, so a right number with the wrong message fails
        // as well.
        EXPECT_EQ((std::pair<int, std::string>{e.Code(), e.what()}), c.expected);
    }
}

TEST(ReadFileInChunks, AWholeReadClosesTheFile) {
    TempFolder folder;
    // Three full chunks and 100 bytes more make the read go round several times and end on a short
    // piece, not on a chunk boundary.
    WriteBytes(folder / "big", std::string(3 * kReadChunkSize + 100, '7'));
    ReadFileBytes(folder / "big");
    EXPECT_TRUE(OpenedByNobody(WidePath(folder, L"big")));
}

TEST(ReadFileInChunks, ReportsWhyAFileCannotBeRead) {
    TempFolder folder;
    WriteBytes(folder / "plain", "1\r\n");
    std::filesystem::create_directory(folder.Path() / "folder");
    // The rows separate a missing last part of the path, which is "file not found", from a missing
    // folder before it, which is "invalid name". Both kinds of slash must give the same answer.
    const struct {
        const char* what;
        std::string path;
        int code;
    } cases[] = {
        {"a missing file", folder / "missing", ioFileNotFound},
        {"a missing folder", folder / "missing\\points.txt", ioInvalidName},
        {"a missing folder, forward slash", folder / "missing/points.txt", ioInvalidName},
        {"a folder", folder / "folder", ioAccessDenied},
        {"a name Windows refuses", folder / "what?.txt", ioInvalidName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IOErrorOf([&] { ReadFileBytes(c.path); }), Expected(c.code));
    }
}

TEST(ReadFileInChunks, ACancelStopsItBeforeTheNextPieceAndClosesTheFile) {
    TempFolder folder;
    WriteBytes(folder / "big", std::string(3 * kReadChunkSize + 100, '7'));
    // 0 cancels before the first piece; 1 and 2 cancel from within the callback. The file holds
    // more than two chunks, so data is still unread each time and a cancel that went unnoticed
    // would show.
    for (const int cancelAfter : {0, 1, 2}) {
        SCOPED_TRACE(cancelAfter);
        ReadProgress cancelled;
        cancelled.cancel = cancelAfter == 0;
        int pieces = 0;
        EXPECT_THROW(ReadFileInChunks(
                         folder / "big",
                         [&](std::string_view) {
                             if (++pieces == cancelAfter) cancelled.cancel = true;
                             // The callback keeps asking for more, so the cancel flag is what ends
                             // the read.
                             return true;
                         },
                         &cancelled),
                     ReadCancelled);
        EXPECT_EQ(pieces, cancelAfter);
        // The piece in hand when the flag is set still counts: cancelling in the second callback
        // leaves bytesRead at two full chunks.
        EXPECT_EQ(cancelled.bytesRead, cancelAfter * kReadChunkSize);
        EXPECT_TRUE(OpenedByNobody(WidePath(folder, L"big")));
    }
}

TEST(ReplaceFileBytes, CreatesANewFileAndReplacesAnExistingOne) {
    TempFolder folder;
    ReplaceFileBytes(folder / "points.txt", "0\r\n");
    EXPECT_EQ(ReadBytes(folder / "points.txt"), "0\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"points.txt"});

    // The old content is longer than the new, so any tail left behind by an overwrite would show
    // in the comparison.
    WriteBytes(folder / "points.txt", "a much longer old content\r\n");
    // Taken before the replacement, for there is no way to ask for the old file's index once the
    // new file has its name.
    const std::uint64_t before = FileIndexOf(WidePath(folder, L"points.txt"));
    ReplaceFileBytes(folder / "points.txt", "1\r\n2   3\r\n");
    EXPECT_EQ(ReadBytes(folder / "points.txt"), "1\r\n2   3\r\n");
    EXPECT_NE(FileIndexOf(WidePath(folder, L"points.txt")), before);  // replaced, not rewritten
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"points.txt"});
    EXPECT_TRUE(OpenedByNobody(WidePath(folder, L"points.txt")));
}

TEST(ReplaceFileBytes, AReplacedFileKeepsItsAttributes) {
    TempFolder folder;
    const std::wstring path = WidePath(folder, L"points.txt");
    WriteBytes(path, "old");
    // The hidden attribute tells the methods apart: ReplaceFileW carries the replaced file's
    // attributes over, while a plain rename would leave those of the new file.
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
    if (RunningUnderWine()) GTEST_SKIP() << "Wine's ReplaceFileW keeps no attributes";
    ReplaceFileBytes(CoreName(path), "0\r\n");
    EXPECT_EQ(ReadBytes(path), "0\r\n");
    // The hidden bit is tested by mask because Windows may set others, such as the archive bit, on
    // the same file.
    EXPECT_TRUE(::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

// Other tests show that a writable file is written in place when its replacement is denied. Here
// the refusal has to stand, with the content, the attribute and the folder's list of names
// unchanged.
TEST(ReplaceFileBytes, ARefusedTargetIsLeftAsItWas) {
    TempFolder folder;
    const std::wstring readOnly = WidePath(folder, L"read-only.txt");
    WriteBytes(readOnly, "keep");
    ASSERT_TRUE(::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    // The inner folder makes "folder" non-empty, so its survival shows that the target folder was
    // neither removed nor exchanged for a file.
    std::filesystem::create_directories(folder.Path() / "folder" / "inside");
    const struct {
        const char* what;
        std::string path;
        int code;
    } cases[] = {
        {"a read-only file", CoreName(readOnly), ioAccessDenied},
        {"a folder", folder / "folder", ioAccessDenied},
        {"a missing folder", folder / "missing\\points.txt", ioInvalidName},
        {"a name Windows refuses", folder / "what?.txt", ioInvalidName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IOErrorOf([&] { ReplaceFileBytes(c.path, "0\r\n"); }), Expected(c.code));
    }
    EXPECT_EQ(ReadBytes(readOnly), "keep");
    EXPECT_TRUE(::GetFileAttributesW(readOnly.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "folder" / "inside"));
    // Two names and no third: the refused attempts left no temporary file behind.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"folder", "read-only.txt"}));

    // Once writable again it is stored: the attribute was what refused it.
    ASSERT_TRUE(::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL));
    ReplaceFileBytes(CoreName(readOnly), "0\r\n");
    EXPECT_EQ(ReadBytes(readOnly), "0\r\n");
}

TEST(ReplaceFileBytes, FinishesShortWrites) {
    TempFolder folder;
    ScriptedCalls calls;
    // Each write succeeds but takes at most 3 bytes. The 29 bytes below need at least ten writes,
    // and each must start where the last one stopped or bytes would be lost or repeated.
    calls.writeAtMost = 3;
    const std::string bytes = "3\r\n10   20\r\n35   7\r\n-1   -2\r\n";
    ReplaceFileBytes(folder / "points.txt", bytes, calls);
    EXPECT_EQ(ReadBytes(folder / "points.txt"), bytes);
}

TEST(ReplaceFileBytes, AFailureLeavesTheTargetAsItWasAndNoTemporaryFile) {
    const std::string old = "2\r\n10   20\r\n35   7\r\n";
    const std::string bytes = "3\r\n1   2\r\n3   4\r\n5   6\r\n";
    const struct {
        const char* what;
        // A function and not a single code, so that a row can set several fields, such as an error
        // together with the bytes that go through before it.
        std::function<void(ScriptedCalls&)> setUp;
        std::pair<int, std::string> error;
    } cases[] = {
        {"the disk fills part-way",
         [](ScriptedCalls& c) {
             c.writeError = ERROR_DISK_FULL;
             // Of the 24 new bytes, 7 reach the temporary file before the error, so a partly
             // written file has to be cleaned up.
             c.writeBeforeError = 7;
         },
         Expected(ioDiskFull)},
        {"the disk is full from the start",
         [](ScriptedCalls& c) { c.writeError = ERROR_DISK_FULL; }, Expected(ioDiskFull)},
        {"the quota is used up", [](ScriptedCalls& c) { c.writeError = ERROR_HANDLE_DISK_FULL; },
         Expected(ioDiskFull)},
        {"a write takes nothing", [](ScriptedCalls& c) { c.writeNothing = true; },
         Expected(ioDiskFull)},
        {"a write fails", [](ScriptedCalls& c) { c.writeError = ERROR_CRC; }, Unlisted(ERROR_CRC)},
        {"the flush fails", [](ScriptedCalls& c) { c.flushError = ERROR_DISK_FULL; },
         Expected(ioDiskFull)},
        {"the new file cannot be created",
         [](ScriptedCalls& c) { c.createError = ERROR_DISK_FULL; }, Expected(ioDiskFull)},
        {"putting it in place fails",
         [](ScriptedCalls& c) { c.replaceError = c.moveError = ERROR_NOT_READY; },
         Unlisted(ERROR_NOT_READY)},
        {"another program holds the file",
         [](ScriptedCalls& c) { c.replaceError = c.moveError = ERROR_UNABLE_TO_REMOVE_REPLACED; },
         Expected(ioAccessDenied)},
        {"the replacement cannot be moved",
         [](ScriptedCalls& c) { c.replaceError = c.moveError = ERROR_UNABLE_TO_MOVE_REPLACEMENT; },
         Unlisted(ERROR_UNABLE_TO_MOVE_REPLACEMENT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each failure runs with and without an existing target, since the last step may be a
        // Replace or a Move. This is why the rows about putting the file in place set both errors.
        for (const bool targetExists : {true, false}) {
            SCOPED_TRACE(targetExists ? "replacing" : "creating");
            TempFolder folder;
            if (targetExists) WriteBytes(folder / "points.txt", old);
            // Made afresh for each run because Write uses up writeBeforeError. A reused object
            // would fail at once the second time.
            ScriptedCalls calls;
            c.setUp(calls);
            EXPECT_EQ(IOErrorOf([&] { ReplaceFileBytes(folder / "points.txt", bytes, calls); }),
                      c.error);
            if (targetExists) {
                EXPECT_EQ(ReadBytes(folder / "points.txt"), old);
                EXPECT_EQ(folder.Names(), std::vector<std::string>{"points.txt"});
                // The old file must also be free of open handles, or the failed store would keep
                // other programs from it.
                EXPECT_TRUE(OpenedByNobody(WidePath(folder, L"points.txt")));
            } else {
                // With no old file the folder must end up empty, with neither a partial target nor
                // a temporary file.
                EXPECT_TRUE(folder.Names().empty());
            }
        }
    }
}

namespace {

// Sees the folder at each write and flush: what a Store killed at that moment leaves.
class WatchedCalls : public FileCalls {
  public:
    // Keeps a reference to the folder, which therefore has to outlive this object.
    explicit WatchedCalls(const TempFolder& folder) : folder_(folder) {}
    // One list of names for each Write or Flush, in the order of the calls.
    std::vector<std::vector<std::string>> seen;

    bool Write(void* file, const void* data, unsigned long size, unsigned long* written) override {
        seen.push_back(folder_.Names());
        // The names are recorded before the real call, and at most 5 bytes go through at a time.
        // 20 bytes thus need at least four writes, which gives several moments to inspect.
        return FileCalls::Write(file, data, std::min(size, 5ul), written);
    }
    bool Flush(void* file) override {
        seen.push_back(folder_.Names());
        return FileCalls::Flush(file);
    }

  private:
    const TempFolder& folder_;
};

}  // namespace

TEST(ReplaceFileBytes, WritesTheNewFileUnderAHiddenNameBesideTheTarget) {
    const struct {
        const char* what;
        std::string name;
        // The temporary name is a dot, at most the first 64 characters of the target's name,
        // another dot and six more characters. ".points.txt." is 12 long, so the whole name has
        // 18; for the 200-character name it has 72.
        std::string temporaryStart;
    } cases[] = {
        {"a short name", "points.txt", ".points.txt."},
        {"a long name, cut short", std::string(200, 'n'), "." + std::string(64, 'n') + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteBytes(folder / c.name, "old");
        WatchedCalls calls(folder);
        ReplaceFileBytes(folder / c.name, "2\r\n10   20\r\n35   7\r\n", calls);
        ASSERT_GT(calls.seen.size(), 2u);  // short writes: several moments to look at
        for (const auto& names : calls.seen) {
            // At each moment there are exactly two files, the unfinished one and the target under
            // its full name. The temporary one is expected first because '.' sorts before the
            // letters.
            ASSERT_EQ(names.size(), 2u);
            EXPECT_TRUE(names.front().starts_with(c.temporaryStart)) << names.front();
            EXPECT_EQ(names.front().size(), c.temporaryStart.size() + 6);
            EXPECT_EQ(names.back(), c.name);
        }
        EXPECT_EQ(ReadBytes(folder / c.name), "2\r\n10   20\r\n35   7\r\n");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{c.name});
    }
}

TEST(ReplaceFileBytes, AReplacementRefusedForAWritableFileWritesItInPlace) {
    const struct {
        const char* what;
        // The rows deny access at different stages: before a temporary file exists, and after it
        // has been written. In the second case that file must be gone afterwards too.
        std::function<void(ScriptedCalls&)> setUp;
    } cases[] = {
        {"the folder refuses new files",
         [](ScriptedCalls& c) { c.createError = ERROR_ACCESS_DENIED; }},
        {"the replacement is refused",
         [](ScriptedCalls& c) { c.replaceError = c.moveError = ERROR_ACCESS_DENIED; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::wstring path = WidePath(folder, L"points.txt");
        // 22 old bytes against 3 new ones: writing in place has to cut the file to the new length
        // as well.
        WriteBytes(path, "a longer old content\r\n");
        const std::uint64_t file = FileIndexOf(path);
        ScriptedCalls calls;
        c.setUp(calls);
        ReplaceFileBytes(folder / "points.txt", "0\r\n", calls);
        EXPECT_EQ(ReadBytes(path), "0\r\n");
        // The same index as before shows that the existing file was written into and not
        // exchanged.
        EXPECT_EQ(FileIndexOf(path), file);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"points.txt"});
        EXPECT_TRUE(OpenedByNobody(path));
        // A new file has nothing to be written into.
        EXPECT_EQ(IOErrorOf([&] { ReplaceFileBytes(folder / "new.txt", "0\r\n", calls); }),
                  Expected(ioAccessDenied));
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"points.txt"});
    }
}

TEST(ReplaceFileBytes, ANewFileTakesTheNameWhereAFailedReplacementRemovedTheOld) {
    TempFolder folder;
    WriteBytes(folder / "points.txt", "old");
    ScriptedCalls calls;
    // moveError stays 0, so a Move after the failed Replace really happens. With the old file
    // deleted by the hook, the temporary file holds the one remaining copy of the data, and
    // cleaning it up here would lose everything.
    calls.replaceError = ERROR_UNABLE_TO_MOVE_REPLACEMENT;
    calls.beforeReplaceFails = [](const wchar_t* target) { ::DeleteFileW(target); };
    ReplaceFileBytes(folder / "points.txt", "0\r\n", calls);
    EXPECT_EQ(ReadBytes(folder / "points.txt"), "0\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"points.txt"});
}

namespace {

// Records the names handed to Windows: the new file's, and the one it takes in the end.
class NameRecorder : public FileCalls {
  public:
    // Names are copied before the real call, so refused ones are recorded too. targets takes them
    // from both Replace and Move in call order, so a test need not know which one was used.
    std::vector<std::wstring> created, targets;
    void* CreateNew(const wchar_t* name) override {
        created.push_back(name);
        return FileCalls::CreateNew(name);
    }
    bool Replace(const wchar_t* target, const wchar_t* replacement) override {
        targets.push_back(target);
        return FileCalls::Replace(target, replacement);
    }
    bool Move(const wchar_t* from, const wchar_t* to) override {
        targets.push_back(to);
        return FileCalls::Move(from, to);
    }
};

// Whether the file system takes the name at all (Wine's cannot write an unpaired
// surrogate into a Linux name, which Windows itself can).
bool FileSystemTakes(const std::wstring& path) {
    // CREATE_NEW fails if the name already exists, so the probe cannot open or empty a file that
    // is already there.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    // The probe removes its own file, because the test goes on to create that name and then
    // compares the folder's contents.
    return ::DeleteFileW(path.c_str());
}

}  // namespace

TEST(ReplaceFileBytes, NamesOutsideAsciiAndUnpairedSurrogatesRoundTrip) {
    const struct {
        const char* what;
        std::wstring name;
    } cases[] = {
        {"accents", L"caf\u00E9.txt"},
        {"kana and kanji", L"\u70B9\u306E\u96C6\u5408.txt"},
        {"a character beyond the first plane", L"\U0001F600.txt"},
        {"an unpaired lead surrogate", std::wstring(L"a") + wchar_t(0xD800) + L".txt"},
        {"an unpaired trail surrogate", std::wstring(1, wchar_t(0xDC00)) + L"b.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::wstring path = WidePath(folder, c.name);
        const std::string name = CoreName(path);
        const bool taken = FileSystemTakes(path);
        // Whatever the file system makes of it, Windows is handed the very name.
        NameRecorder calls;
        // The result is kept and not checked yet, for whether an error is right depends on taken.
        // The names handed over are checked either way.
        const auto error = IOErrorOf([&] { ReplaceFileBytes(name, "1\r\n2   3\r\n", calls); });
        ASSERT_FALSE(calls.created.empty());
        EXPECT_TRUE(calls.created.front().starts_with(WidePath(folder, L"." + c.name + L".")));
        if (!taken) {
            // A refused name must be reported as an error and leave nothing behind, not even under
            // an altered spelling.
            EXPECT_NE(error.first, 0);
            EXPECT_TRUE(WideNames(folder).empty());
            continue;
        }
        EXPECT_EQ(error.first, 0);
        EXPECT_EQ(calls.targets, std::vector<std::wstring>{path});
        EXPECT_EQ(WideNames(folder), std::vector<std::wstring>{c.name});
        EXPECT_EQ(ReadFileBytes(name), "1\r\n2   3\r\n");
        ReplaceFileBytes(name, "0\r\n", calls);
        // The recorder still holds the first store's target, so the second adds the same path
        // again. This time the name exists, which takes the round trip through a replacement as
        // well.
        EXPECT_EQ(calls.targets, (std::vector<std::wstring>{path, path}));
        EXPECT_EQ(ReadFileBytes(name), "0\r\n");
        EXPECT_EQ(WideNames(folder), std::vector<std::wstring>{c.name});
    }
}

TEST(ReplaceFileBytes, WritesIntoADeviceAndNeverReplacesIt) {
    EXPECT_EQ(IOErrorOf([] { ReplaceFileBytes("NUL", "1\r\n2   3\r\n"); }).first, 0);
    // Reading NUL reports the end of the file at once. Had an ordinary file taken the name, the
    // bytes just written would come back.
    EXPECT_EQ(ReadFileBytes("NUL"), "");
}
