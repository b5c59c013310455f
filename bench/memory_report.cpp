// Memory of the game against its goals:
// - the heap an opened board of about 5,000 sequins holds (a shipped picture), in all and per
//   sequin, measured in this process after a small picture has been opened and cleared once, so
//   that what every board shares (art, materials, the screen's own parts) is already made;
// - the resident memory of `sparvo --headless --open NAME --frames 2000` after frame 200 and
//   after frame 2,000 (the program tells it with --memory-at), which should stay flat.
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BenchGameScene.h"
#include "app/GameScenes.h"
#include "board/CameraSequinDotDetect.h"
#include "board/painting/GamingUI.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"

// posix_spawn takes the child's environment as an argument. POSIX leaves the declaration of this
// variable to the program.
extern char** environ;

namespace sparvo {
namespace {

constexpr const char* kPicture = "dog_face";  // the shipped picture closest to 5,000 sequins
constexpr const char* kWarmUpPicture = "guitar";
constexpr double kBoardHeapGoalBytes = 8.0 * 1024 * 1024;
constexpr int kEarlyFrame = 200;
constexpr int kLateFrame = 2000;
// A fraction of the reading after the early frame, not a number of bytes.
constexpr double kResidentGrowthGoal = 0.05;

constexpr double kMebibyte = 1024.0 * 1024.0;

const char* Verdict(bool met) {
    return met ? "met" : "NOT MET";
}

// Adds the bytes handed out from the arenas to those of blocks mapped on their own. glibc maps
// large allocations separately, so the first figure alone would miss a big buffer. Freed chunks
// that the allocator keeps are not counted.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Takes the difference of two heap readings around the opening of the picture. The result tells
// whether a board could be measured; a missed goal shows only in the printed verdict.
bool ReportBoardHeap(const Resources& shipped) {
    const auto warmUp = shipped.LoadText(std::string("SVG/") + kWarmUpPicture);
    const auto text = shipped.LoadText(std::string("SVG/") + kPicture);
    if (!warmUp || !text) {
        std::fprintf(stderr, "memory_report: the pictures %s and %s are not in %s\n",
                     kWarmUpPicture, kPicture, shipped.root().string().c_str());
        return false;
    }
    // A fixed seed makes the random draws of each run the same, so that readings can be compared.
    Random::InitState(2026);
    bench::BenchGameScene scene;
    scene.Open(*warmUp, kWarmUpPicture);
    scene.world().Step(1.0 / 60);
    scene.Clear();
    const size_t before = HeapInUse();
    scene.Open(*text, kPicture);
    // The step comes before the second reading, so what the board allocates in its first frame
    // counts too.
    scene.world().Step(1.0 / 60);
    // Both readings become doubles before the subtraction: as size_t, a heap that had shrunk would
    // wrap to a huge number instead of going negative.
    const double bytes = static_cast<double>(HeapInUse()) - static_cast<double>(before);
    const int sequins = scene.screen().allPaintCount();
    std::printf(
        "heap of the opened %d-sequin board \"%s\": %.2f MiB, %.0f bytes per sequin (goal <= "
        "%.2f MiB for the board, %s)\n",
        sequins, kPicture, bytes / kMebibyte, bytes / std::max(1, sequins),
        kBoardHeapGoalBytes / kMebibyte, Verdict(bytes <= kBoardHeapGoalBytes));
    scene.Clear();
    return sequins > 0;
}

// Runs the program and collects the "frame N: resident memory X MiB" lines it prints.
std::map<int, double> ResidentMemoryOfRun(const std::vector<std::string>& argv) {
    // An empty map stands for every failure: no pipe, no start, a bad exit or no matching line.
    std::map<int, double> resident;
    int out[2];
    if (pipe(out) != 0) return resident;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these actions out in the order they were added: its output goes into the
    // pipe, its errors are dropped, and it gives up the reading end, which belongs to the parent.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The pointers borrow the strings in argv, which must outlive the spawn call. The list has to
    // end with a null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own writing end, or fgets would never see the end of the file and
    // the loop below would hang. After a failed spawn this closes the last writer, so the loop
    // ends at once.
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char line[512];
    // The output is read to its end before the wait. The other way round, a child that filled the
    // pipe would block while the parent waited for it.
    while (lines && std::fgets(line, sizeof line, lines)) {
        int frame = 0;
        double mebibytes = 0;
        // Both numbers must be found, so other output is passed over. "frame 200: resident memory
        // 80.5 MiB" stores 80.5 under 200.
        if (std::sscanf(line, "frame %d: resident memory %lf MiB", &frame, &mebibytes) == 2)
            resident[frame] = mebibytes;
    }
    if (lines) std::fclose(lines);
    int status = 0;
    // Without a child, pid is not a process to wait for; the call would take -1 as any child.
    if (spawned == 0) waitpid(pid, &status, 0);
    // A crash or a non-zero exit discards the readings already collected, so a run that broke off
    // cannot pass for a full one.
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) resident.clear();
    return resident;
}

bool ReportResidentMemory() {
    // The process id in the name keeps runs at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("sparvo-memory-report-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Data, cache and screenshot all go below the temporary folder, so one removal clears them.
    // The frames to report are passed as "200,2000".
    const std::vector<std::string> argv{
        SPARVO_PROGRAM, "--headless",
        "--open",       kPicture,
        "--frames",     std::to_string(kLateFrame),
        "--memory-at",  std::to_string(kEarlyFrame) + "," + std::to_string(kLateFrame),
        "--data-dir",   (folder / "data").string(),
        "--cache-dir",  (folder / "cache").string(),
        "--screenshot", (folder / "last.png").string()};
    const std::map<int, double> resident = ResidentMemoryOfRun(argv);
    // The child has been waited for by now, so it no longer writes here.
    std::filesystem::remove_all(folder);
    // Checked first because at() throws on a missing key.
    if (!resident.contains(kEarlyFrame) || !resident.contains(kLateFrame)) {
        std::fprintf(stderr, "memory_report: sparvo --headless --open %s did not run to frame %d\n",
                     kPicture, kLateFrame);
        return false;
    }
    const double early = resident.at(kEarlyFrame), late = resident.at(kLateFrame);
    // The change is relative to the early reading and counts in both directions: from 100 to 104
    // MiB is 0.04 and meets the goal, while from 100 to 94 is 0.06 and does not.
    const double change = std::abs(late - early) / early;
    std::printf(
        "resident memory of sparvo --headless --open %s: %.1f MiB after frame %d, %.1f MiB after "
        "frame %d, %.1f%% apart (goal < %.0f%%, %s)\n",
        kPicture, early, kEarlyFrame, late, kLateFrame, change * 100, kResidentGrowthGoal * 100,
        Verdict(change < kResidentGrowthGoal));
    return true;
}

}  // namespace
}  // namespace sparvo

int main() {
    sparvo::Log::SetMinimumLevel(sparvo::LogLevel::Error);
    const sparvo::Resources shipped(sparvo::AppFolders::FindResources());
    // Both results are stored before they are combined, so a failed heap report does not skip the
    // second one. The exit code is 0 when both could measure, whether or not the goals were met.
    const bool heap = sparvo::ReportBoardHeap(shipped);
    const bool resident = sparvo::ReportResidentMemory();
    return heap && resident ? 0 : 1;
}
