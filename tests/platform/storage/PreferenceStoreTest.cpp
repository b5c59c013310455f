/*
 * Exercises the store by reopening it: values are set, the store is closed or its process killed,
 * and a second store on the same file shows what lasted. Closing a store flushes it, so the crash
 * test has to kill a child process with SIGKILL. The last two tests cover a file that is no
 * database, which is replaced, and a path that cannot exist, where the store works from memory.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::LogCapture;
using testing::TempFolder;

TEST(PreferenceStore, TypesDefaultsAndDeletesSurviveAReopen) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.GetInt("missing", 7), 7);
        EXPECT_EQ(store.GetString("missing", "x"), "x");
        store.SetInt("HasCompleteTemplateNumber", 3);
        store.SetFloat("volume", 0.25f);
        store.SetString("rose", "1,5,2");
        store.SetString("empty", "");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        EXPECT_EQ(store.GetFloat("HasCompleteTemplateNumber", -1),
                  -1);  // another type: the default
        EXPECT_EQ(store.GetInt("rose", -1), -1);
        EXPECT_TRUE(store.HasKey("empty"));
        EXPECT_FALSE(store.HasKey("gone"));
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(store.pendingChanges(), 0u);
        store.SetInt("unflushed", 1);  // written by the destructor's flush
    }
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("HasCompleteTemplateNumber"), 3);
        EXPECT_EQ(store.GetFloat("volume"), 0.25f);
        EXPECT_EQ(store.GetString("rose"), "1,5,2");
        // An empty string is a stored value, not a missing one, so the default is not used.
        EXPECT_EQ(store.GetString("empty", "default"), "");
        EXPECT_EQ(store.GetInt("unflushed"), 1);
        EXPECT_FALSE(store.HasKey("gone"));
        store.SetString("rose", "changed type later");
        store.SetInt("rose", 9);
        // Order matters here: DeleteAll drops both the values from the first run and the ones just
        // set, but not the key set after it, so one key is left at the next opening.
        store.DeleteAll();
        store.SetInt("after", 2);
        store.Flush();
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.size(), 1u);
    EXPECT_EQ(store.GetInt("after"), 2);
}

TEST(PreferenceStore, FlushedValuesSurviveTheProcessBeingKilled) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    // The child writes one byte once its flushes are done; without this signal the parent might
    // kill it too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PreferenceStore store(file);
        std::string order;
        for (int i = 0; i < 200; ++i) {
            order += (i ? "," : "") + std::to_string(i);
            store.SetString("rose", order);
            store.SetInt("painted", i + 1);
            store.Flush();
        }
        store.SetInt("painted", 999);  // never flushed
        (void)!write(ready[1], "k", 1);
        // Keeps the store open until the kill; leaving the block would run its destructor, which
        // would flush 999.
        pause();
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    PreferenceStore store(file);
    // The last flush came at i = 199, so painted is 200; the 999 set after it is lost with the
    // process.
    EXPECT_EQ(store.GetInt("painted"), 200);
    EXPECT_TRUE(store.GetString("rose").ends_with(",198,199"));
    close(ready[0]);
    close(ready[1]);
}

TEST(PreferenceStore, UnreadableDatabaseIsMovedAsideAndAFreshOneWorks) {
    TempFolder folder;
    const auto file = folder / "prefs.db";
    ASSERT_TRUE(Files::WriteAtomic(file, std::string(4096, 'x')));
    LogCapture log;
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.size(), 0u);
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(log.Count("moved aside", LogLevel::Warning), 1);
    bool keptAside = false;
    for (const auto& name : Files::List(folder.path()))
        keptAside = keptAside || name.starts_with("prefs.db.broken-");
    EXPECT_TRUE(keptAside);
    EXPECT_EQ(PreferenceStore(file).GetInt("fresh"), 1);
}

TEST(PreferenceStore, AFolderThatCannotHoldItKeepsTheStoreInMemory) {
    TempFolder folder;
    // A plain file stands where the folder should be, so nothing can be created below it, not even
    // by root.
    ASSERT_TRUE(Files::WriteAtomic(folder / "plain-file", std::string("x")));
    LogCapture log;
    PreferenceStore store(folder / "plain-file" / "prefs.db");
    EXPECT_FALSE(store.persistent());
    store.SetInt("a", 1);
    // Flush reports success although nothing reaches a disk; persistent() is what tells the two
    // apart.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(log.Errors(), 1);
}

}  // namespace
}  // namespace sparvo
