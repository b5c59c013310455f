/*
 * Runs the storage helpers against real files in temporary folders: whole-file writes, resource
 * lookup by name, layered settings and the choice of app folders. Each test builds its own folder,
 * so the tests share no files. The crash test forks, because a process killed during a write has
 * to be observed from outside. The last test changes environment variables, which belong to the
 * whole process, and clears them at its end.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/codec/Png.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Files.h"
#include "platform/storage/Resources.h"
#include "platform/storage/Settings.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace sparvo {
namespace {

using testing::LogCapture;
using testing::TempFolder;

TEST(Files, AtomicWriteReplacesAndListSkipsUnfinishedWrites) {
    TempFolder folder;
    const auto file = folder / "rose.txt";
    EXPECT_FALSE(Files::ReadText(file));
    ASSERT_TRUE(Files::WriteAtomic(file, std::string("first")));
    ASSERT_TRUE(Files::WriteAtomic(file, std::string("second")));
    EXPECT_EQ(Files::ReadText(file), "second");
    ASSERT_TRUE(Files::WriteAtomic(folder / "b.png", std::string("x")));
    EXPECT_EQ(Files::List(folder.path()), (std::vector<std::string>{"b.png", "rose.txt"}));
    EXPECT_EQ(Files::List(folder.path(), ".png"), (std::vector<std::string>{"b.png"}));
    EXPECT_TRUE(Files::Remove(file));
    // Removing a file that is already gone counts as success, so callers need no check first.
    EXPECT_TRUE(Files::Remove(file));
    EXPECT_FALSE(Files::Exists(file));

    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(folder / "no-such-folder" / "x.txt", std::string("x"), &error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos);
}

TEST(Files, AWriteKilledBeforeItsRenameLeavesTheOldFileWhole) {
    TempFolder folder;
    const auto file = folder / "rose.png";
    // Old and new text differ in length and letter, so a partial or finished replacement could not
    // pass for the old file.
    const std::string old(100000, 'o');
    ASSERT_TRUE(Files::WriteAtomic(file, old));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set after the fork, the hook exists in the child alone. SIGKILL cannot be caught, so no
        // cleanup code gets to run before the rename.
        Files::SetBeforeRenameHook([] { raise(SIGKILL); });
        Files::WriteAtomic(file, std::string(200000, 'n'));
        // Reached only if the hook did not fire; the normal exit then fails the WIFSIGNALED check
        // below.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Files::ReadText(file), old);
    EXPECT_EQ(Files::List(folder.path()), (std::vector<std::string>{"rose.png"}));
}

TEST(Resources, FindTheExtensionAndRefuseNamesOutsideTheirFolder) {
    TempFolder root;
    Files::EnsureFolder(root / "SVG");
    Files::EnsureFolder(root / "Gary");
    Files::WriteAtomic(root / "data.txt", std::string("catalog"));
    Files::WriteAtomic(root / "SVG" / "rose.json", std::string("{}"));
    Files::WriteAtomic(root / "secret", std::string("outside"));
    Bitmap dot{1, 1, {1, 2, 3, 4}};
    Files::WriteAtomic(root / "Gary" / "rose.png", *Png::Encode(dot));

    Resources resources(root.path());
    EXPECT_EQ(resources.LoadText("data"), "catalog");
    EXPECT_EQ(resources.LoadText("SVG/rose"), "{}");
    EXPECT_EQ(resources.LoadPicture("Gary/rose")->rgba, dot.rgba);
    EXPECT_FALSE(resources.LoadText("SVG/tulip"));
    EXPECT_FALSE(resources.LoadPicture("Gary/tulip"));
    // SVG//rose leads to the same file as SVG/rose on POSIX, yet it is refused: the form of the
    // name counts, not just whether a file is there.
    for (const char* unsafe : {"../secret", "SVG/../../secret", "/etc/passwd", "SVG//rose", ""}) {
        EXPECT_FALSE(resources.LoadText(unsafe)) << unsafe;
    }
}

TEST(Settings, DefaultsFileAndCommandLineInThatOrder) {
    TempFolder folder;
    const auto file = folder / "settings.json";
    Files::WriteAtomic(file,
                       std::string(R"({"channel":"huawei","versionCode":12,"adNoFill":true})"));
    Settings settings;
    EXPECT_EQ(settings.GetString("network"), "auto");
    ASSERT_TRUE(settings.LoadFile(file));
    // Applied after the file, so it replaces the file's channel, which had itself replaced the
    // default, desktop.
    EXPECT_TRUE(settings.Override("channel=oppo"));
    EXPECT_FALSE(settings.Override("no-equals-sign"));
    settings.SetFolders("/opt/assets", "/d", "/c");
    EXPECT_EQ(settings.GetString("channel"), "oppo");
    EXPECT_EQ(settings.GetInt("versionCode"), 12);
    EXPECT_TRUE(settings.GetBool("adNoFill"));
    EXPECT_EQ(settings.GetString("contentServer"), "file:///opt/assets/server");
    // The channel holds text that is no number, so the caller's fallback 5 comes back.
    EXPECT_EQ(settings.GetInt("channel", 5), 5);

    LogCapture log;
    Files::WriteAtomic(file, std::string("{broken"));
    Settings fallback;
    EXPECT_FALSE(fallback.LoadFile(file));
    EXPECT_EQ(fallback.GetString("channel"), "desktop");
    EXPECT_EQ(log.Warnings(), 1);
    // A missing file is no error, unlike a broken one.
    EXPECT_TRUE(fallback.LoadFile(folder / "absent.json"));
}

TEST(AppFolders, FollowXdgUnlessToldAndMakeCacheSubfolders) {
    TempFolder folder;
    setenv("XDG_DATA_HOME", (folder / "xdg-data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder / "xdg-cache").c_str(), 1);
    AppFolders xdg = AppFolders::Resolve();
    EXPECT_EQ(xdg.data, folder / "xdg-data" / "sparvo-sequins");
    EXPECT_TRUE(std::filesystem::is_directory(xdg.cache));
    // The XDG variables are still set here, so this shows that given folders win; they are used as
    // they are, with no app name appended.
    AppFolders given = AppFolders::Resolve(folder / "d", folder / "c", folder / "r");
    EXPECT_EQ(given.data, folder / "d");
    EXPECT_EQ(given.resources, folder / "r");
    EXPECT_EQ(given.CacheSubfolder("thumbs"), folder / "c" / "thumbs");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "c" / "thumbs"));
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace sparvo
