// A store on a disk that refuses writes. SQLite's unix file system makes its system calls through
// a table that a program may change (sqlite3_vfs::xSetSystemCall); a FaultyDisk changes the calls
// that write, create or delete files so that they fail as on a full disk, in a folder without
// write permission or on a read-only file system. Unlike a chmod-ed folder, this holds for root.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>

#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::LogCapture;
using testing::TempFolder;
using Mode = PreferenceStore::Mode;

// Full refuses writes that make a file longer, but overwriting and deleting still work.
// ReadOnlyFolder refuses to create or delete files, while those already there can be written.
// ReadOnlyFileSystem refuses creating, deleting and opening for writing.
enum class Disk { Full, ReadOnlyFolder, ReadOnlyFileSystem };

using OpenCall = int (*)(const char*, int, int);
using WriteCall = ssize_t (*)(int, const void*, size_t);
using WriteAtCall = ssize_t (*)(int, const void*, size_t, off64_t);
using UnlinkCall = int (*)(const char*);

// The system calls that the fakes hand on to, and the fault they act out. SQLite calls the fakes
// as plain function pointers and passes no object, so this state has to be global.
struct RealCalls {
    Disk disk = Disk::Full;
    OpenCall open = nullptr;
    WriteCall write = nullptr;
    WriteAtCall writeAt = nullptr;
    UnlinkCall unlink = nullptr;
};

RealCalls& Real() {
    static RealCalls calls;
    return calls;
}

int Fail(int error) {
    errno = error;
    return -1;
}

// Overwriting bytes a file already has needs no new space. In a file of 4096 bytes a write ending
// at 4096 goes through and one ending at 4097 is refused. When fstat fails the answer is false,
// which leaves the outcome to the real call.
bool Grows(int fd, off64_t end) {
    struct stat facts;
    return ::fstat(fd, &facts) == 0 && end > facts.st_size;
}

int FaultyOpen(const char* path, int flags, int mode) {
    // O_CREAT on a file that exists creates nothing, so the path is checked before the real open
    // could create it.
    const bool creates = (flags & O_CREAT) && ::access(path, F_OK) != 0;
    // The access mode is a number under a mask, not a set of flags: O_RDONLY is 0 and cannot be
    // tested as a bit.
    const bool writes = (flags & O_ACCMODE) != O_RDONLY;
    if (Real().disk == Disk::ReadOnlyFolder && creates) return Fail(EACCES);
    if (Real().disk == Disk::ReadOnlyFileSystem && (creates || writes)) return Fail(EROFS);
    return Real().open(path, flags, mode);
}

ssize_t FaultyWrite(int fd, const void* bytes, size_t count) {
    // write takes no offset, so the end is worked out from the descriptor's current position;
    // seeking by 0 from there does not move it.
    const off64_t end = ::lseek64(fd, 0, SEEK_CUR) + static_cast<off64_t>(count);
    if (Real().disk == Disk::Full && Grows(fd, end)) return Fail(ENOSPC);
    return Real().write(fd, bytes, count);
}

ssize_t FaultyWriteAt(int fd, const void* bytes, size_t count, off64_t offset) {
    if (Real().disk == Disk::Full && Grows(fd, offset + static_cast<off64_t>(count)))
        return Fail(ENOSPC);
    return Real().writeAt(fd, bytes, count, offset);
}

int FaultyUnlink(const char* path) {
    if (Real().disk == Disk::ReadOnlyFolder) return Fail(EACCES);
    if (Real().disk == Disk::ReadOnlyFileSystem) return Fail(EROFS);
    return Real().unlink(path);
}

// Swaps the fakes into SQLite's default file system for as long as the object lives. The table and
// Real() are shared by the whole process, so one FaultyDisk may exist at a time, and a store meant
// to meet the fault must be opened and closed within its life.
class FaultyDisk {
public:
    explicit FaultyDisk(Disk disk) : vfs_(sqlite3_vfs_find(nullptr)) {
        // Take installs each fake while this list is being built, and Real() gets the originals
        // afterwards, so no SQLite call may run until the assignment is done.
        Real() = {disk, Take<OpenCall>("open", &FaultyOpen), Take<WriteCall>("write", &FaultyWrite),
                  Take<WriteAtCall>("pwrite64", &FaultyWriteAt),
                  Take<UnlinkCall>("unlink", &FaultyUnlink)};
    }
    // A null name puts back the defaults of the whole table.
    ~FaultyDisk() { vfs_->xSetSystemCall(vfs_, nullptr, nullptr); }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

private:
    template <typename Call>
    Call Take(const char* name, Call fake) {
        // Read before the swap: afterwards the table would return the fake, which would then call
        // itself without end.
        const auto real = reinterpret_cast<Call>(vfs_->xGetSystemCall(vfs_, name));
        EXPECT_EQ(vfs_->xSetSystemCall(vfs_, name, reinterpret_cast<sqlite3_syscall_ptr>(fake)),
                  SQLITE_OK)
            << name;
        return real;
    }

    sqlite3_vfs* vfs_;
};

// A player's progress: painting orders for many pictures, so the database spans several pages.
std::string Order(int picture) {
    std::string order;
    // Picture 0 gives 40 numbers, 0 to 273, and picture 39 gives 79, ending in 546, so no two
    // pictures share a value.
    for (int i = 0; i < 40 + picture; ++i) order += (i ? "," : "") + std::to_string(i * 7);
    return order;
}

void FillStore(PreferenceStore& store) {
    for (int picture = 0; picture < 40; ++picture)
        store.SetString("picture" + std::to_string(picture), Order(picture));
    store.SetInt("coins", 1250);
    store.SetFloat("volume", 0.75f);
}

void ExpectEveryValue(const PreferenceStore& store) {
    EXPECT_EQ(store.size(), 42u);
    for (int picture = 0; picture < 40; ++picture)
        EXPECT_EQ(store.GetString("picture" + std::to_string(picture)), Order(picture));
    EXPECT_EQ(store.GetInt("coins"), 1250);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
}

// Closed: the values are in the database file. Killed after its flush: they are still in the
// write-ahead log beside it.
void LeaveHealthyStore(const std::filesystem::path& file, bool killed) {
    if (!killed) {
        PreferenceStore store(file);
        FillStore(store);
        ASSERT_TRUE(store.Flush());
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStore store(file);
        FillStore(store);
        if (!store.Flush()) _exit(1);
        // Dies with the store open, so its destructor cannot run and the values stay in the log.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A fatal assertion leaves just this helper; the calling test goes on.
    ASSERT_TRUE(WIFSIGNALED(status));
}

std::string Contents(const std::filesystem::path& file) {
    // A missing file reads as empty text, so a log that is absent both before and after compares
    // equal.
    return Files::ReadText(file).value_or("");
}

bool AnythingMovedAside(const TempFolder& folder) {
    for (const auto& name : Files::List(folder.path()))
        if (name.find(".broken-") != std::string::npos) return true;
    return false;
}

TEST(PreferenceStore, AHealthyStoreOnADiskThatRefusesWritesKeepsEveryValueForTheNextStart) {
    struct Case {
        const char* name;
        Disk disk;
        bool killed;
        Mode mode;
        bool flushes;
    };
    const Case cases[] = {
        {"full disk, closed store", Disk::Full, false, Mode::ReadOnly, false},
        {"full disk, killed store", Disk::Full, true, Mode::ReadOnly, false},
        {"read-only folder, closed store", Disk::ReadOnlyFolder, false, Mode::ReadOnly, false},
        // Its files are all there, and files in the folder may be written.
        {"read-only folder, killed store", Disk::ReadOnlyFolder, true, Mode::ReadWrite, true},
        {"read-only file system, closed store", Disk::ReadOnlyFileSystem, false, Mode::ReadOnly,
         false},
        {"read-only file system, killed store", Disk::ReadOnlyFileSystem, true, Mode::ReadOnly,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder / "prefs.db";
        LeaveHealthyStore(file, c.killed);
        const std::string database = Contents(file);
        const std::string log = Contents(folder / "prefs.db-wal");
        {
            FaultyDisk disk(c.disk);
            LogCapture lines;
            {
                // Declared inside the life of the faulty disk, so the flush in its destructor
                // meets the fault too.
                PreferenceStore store(file);
                EXPECT_EQ(store.mode(), c.mode);
                EXPECT_EQ(store.saving(), c.mode == Mode::ReadWrite);
                ExpectEveryValue(store);
                store.SetInt("painted", 12);
                EXPECT_EQ(store.Flush(), c.flushes);
                EXPECT_EQ(store.pendingChanges(), c.flushes ? 0u : 1u);
                if (c.mode == Mode::ReadOnly) {
                    EXPECT_NE(store.notSavingReason().find(file.string()), std::string::npos);
                    EXPECT_EQ(lines.Errors(), 1);
                }
            }
            EXPECT_EQ(lines.Count("moved aside"), 0);
        }
        EXPECT_FALSE(AnythingMovedAside(folder));
        // Where saving works the files are meant to change, so the comparison byte for byte is for
        // the read-only cases.
        if (c.mode == Mode::ReadOnly) {
            EXPECT_EQ(Contents(file), database);
            EXPECT_EQ(Contents(folder / "prefs.db-wal"), log);
        }
        PreferenceStore nextStart(file);
        EXPECT_TRUE(nextStart.saving());
        EXPECT_TRUE(nextStart.notSavingReason().empty());
        // Saved in the one writable case and absent in the others; deleting it brings both back to
        // the 42 values expected.
        nextStart.DeleteKey("painted");
        ExpectEveryValue(nextStart);
    }
}

TEST(PreferenceStore, ADamagedPageIsMovedAsideAndAFreshStoreStarted) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    LeaveHealthyStore(file, false);
    {
        // Opening for both reading and writing keeps the content; out alone would empty the file.
        std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
        damage.seekp(4096);  // the second page: the root of the values' table
        damage.write(std::string(64, '\xff').data(), 64);
    }
    LogCapture lines;
    PreferenceStore store(file);
    EXPECT_TRUE(store.saving());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(lines.Count("moved aside", LogLevel::Warning), 1);
    EXPECT_TRUE(AnythingMovedAside(folder));
}

TEST(PreferenceStore, ADamagedStoreThatCannotBeRenamedIsLeftAsItIsAndTheLogSaysSo) {
    // With NAME_MAX at 255 the file name has 245 characters, and .broken- with ten digits of
    // seconds adds 18, which makes 263. SQLite's own -wal suffix still fits, at 249.
    TempFolder folder;
    // The aside name, "<name>.broken-<seconds>", is longer than a folder entry may be.
    const auto file = folder / std::string(NAME_MAX - 10, 'p');
    // Lacks the SQLite file header, so it cannot be opened as a database.
    const std::string damaged(4096, 'x');
    std::ofstream(file, std::ios::binary) << damaged;
    LogCapture lines;
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.mode(), Mode::MemoryOnly);
        EXPECT_FALSE(store.saving());
        EXPECT_NE(store.notSavingReason().find("cannot be renamed"), std::string::npos);
    }
    EXPECT_EQ(lines.Count("moved aside"), 0);
    EXPECT_EQ(lines.Errors(), 1);
    EXPECT_EQ(Contents(file), damaged);
}

}  // namespace
}  // namespace sparvo
