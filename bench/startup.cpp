// Start-up of the whole program: from starting the process to the first frame with the menu in
// front presented in a real window (`sparvo --until-menu`, which prints a line at that moment), on
// a local start that fetches nothing. The baseline is the barest SDL program that does the same
// visible work: this very program started again with --bare-frame, which starts SDL's video,
// creates the game's window (540 x 960, resizable, high dpi) and its renderer (accelerated,
// vsync, target textures), clears and presents one frame, and prints its line. Each start is a
// new process; the figure is the median over several, the two kinds taking turns.
//
// Without a display the bench starts its own X server (Xvfb, which tells its display number
// through -displayfd) and stops it at the end.
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/PreferenceStore.h"

extern char** environ;

namespace {

constexpr int kRuns = 11;
constexpr double kGoalSeconds = 0.3;
constexpr const char* kBareFrameOption = "--bare-frame";
constexpr const char* kPresentedLine = "presented";

using Clock = std::chrono::steady_clock;

// A child process started from an argument vector, its standard output on a pipe.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment,
          const std::string& errorFile = "/dev/null", int passFd = -1) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
        std::vector<std::string> environment = extraEnvironment;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            const bool replaced =
                std::any_of(environment.begin(), environment.end(), [&](const std::string& x) {
                    return x.compare(0, name.size() + 1, name + "=") == 0;
                });
            if (!replaced) environment.push_back(entry);
        }
        std::vector<char*> args = Pointers(argv), env = Pointers(environment);
        if (posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, args.data(), env.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        out_ = fdopen(out[0], "r");
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (out_) std::fclose(out_);
        if (pid_ > 0) Wait();
    }

    bool started() const { return pid_ > 0 && out_; }
    pid_t pid() const { return pid_; }

    // The next line the child writes, without its newline; nothing once its output ends.
    std::optional<std::string> ReadLine() {
        if (!out_) return std::nullopt;
        char buffer[4096];
        if (!std::fgets(buffer, sizeof buffer, out_)) return std::nullopt;
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }

    int Wait() {
        int status = 0;
        if (pid_ > 0) waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    static std::vector<char*> Pointers(const std::vector<std::string>& strings) {
        std::vector<char*> pointers;
        for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
        pointers.push_back(nullptr);
        return pointers;
    }

    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

// An X server of the bench's own, for a machine without a display.
class OwnXServer {
public:
    OwnXServer() {
        int ready[2];
        if (pipe(ready) != 0) return;
        server_ = std::make_unique<Child>(
            std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0",
                                     "720x1280x24", "-nolisten", "tcp"},
            std::vector<std::string>{}, "/dev/null", ready[1]);
        close(ready[1]);
        // The number comes in two writes, its digits and then a newline: the pipe stays open
        // until both are in, or the server fails on the second.
        std::string number;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (!number.empty() && server_->started()) display_ = ":" + number;
    }
    ~OwnXServer() {
        if (server_ && server_->pid() > 0) kill(server_->pid(), SIGTERM);
    }

    const std::string& display() const { return display_; }

private:
    std::unique_ptr<Child> server_;
    std::string display_;
};

// Seconds from starting the process to its line that holds `mark`; nothing, with what happened
// told, if the line never came or the process failed.
std::optional<double> TimeToLine(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& environment,
                                 const std::string& mark, const std::filesystem::path& errorFile) {
    const auto start = Clock::now();
    Child child(argv, environment, errorFile.string());
    if (!child.started()) {
        std::fprintf(stderr, "bench_startup: %s cannot be started\n", argv[0].c_str());
        return std::nullopt;
    }
    std::optional<double> seconds;
    while (auto line = child.ReadLine()) {
        if (line->find(mark) == std::string::npos) continue;
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        break;
    }
    while (child.ReadLine()) {
    }
    const int status = child.Wait();
    if (status == 0 && seconds) return seconds;
    std::fprintf(stderr, "bench_startup: %s %s (exit status %d); it said:\n", argv[0].c_str(),
                 seconds ? "failed after its first frame" : "never reached its first frame",
                 status);
    std::ifstream said(errorFile);
    for (std::string line; std::getline(said, line);) std::fprintf(stderr, "  %s\n", line.c_str());
    return std::nullopt;
}

void AgreeToThePrivacyPolicy(const std::filesystem::path& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    sparvo::PreferenceStore prefs(dataFolder / "prefs.db");
    prefs.SetInt("UserChooseAgree", 1);
    prefs.Flush();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The baseline's own run: the game's window and renderer, one frame presented.
int PresentOneFrame() {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("Sparvo Sequins", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                        SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 23, 26, 36, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("%s\n", kPresentedLine);
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

std::string Describe(const std::vector<double>& runs) {
    std::string text;
    for (double s : runs) {
        char one[16];
        std::snprintf(one, sizeof one, "%s%.3f", text.empty() ? "" : " ", s);
        text += one;
    }
    return text;
}

// The local date `days` from today, as YYYY-MM-DD.
std::string LocalDate(int days) {
    const std::time_t when = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
    std::tm local{};
    localtime_r(&when, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kBareFrameOption) == 0) return PresentOneFrame();

    std::unique_ptr<OwnXServer> server;
    std::vector<std::string> environment{"SDL_VIDEODRIVER=x11"};
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        environment.push_back(std::string("DISPLAY=") + display);
    } else {
        server = std::make_unique<OwnXServer>();
        if (server->display().empty()) {
            std::fprintf(stderr, "bench_startup: no display, and Xvfb did not start\n");
            return 1;
        }
        environment.push_back("DISPLAY=" + server->display());
    }
    const auto folder = std::filesystem::temp_directory_path() /
                        ("sparvo-bench-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto errors = folder / "stderr.txt";
    const std::vector<std::string> game{SPARVO_PROGRAM, "--until-menu",
                                        "--data-dir",   (folder / "data").string(),
                                        "--cache-dir",  (folder / "cache").string()};
    const std::vector<std::string> self{std::filesystem::read_symlink("/proc/self/exe").string(),
                                        kBareFrameOption};

    // The player agreed to the privacy policy on their first day: no start asks again.
    AgreeToThePrivacyPolicy(folder / "data");

    // Unmeasured starts first: a player who began yesterday and has had today's catalog update,
    // so that the measured starts are local ones that fetch nothing; they also bring the programs
    // and libraries into memory as any later start finds them.
    std::vector<std::string> yesterday = game;
    yesterday.push_back("--set");
    yesterday.push_back("clock.today=" + LocalDate(-1));
    TimeToLine(yesterday, environment, "menu frame", errors);
    TimeToLine(game, environment, "menu frame", errors);
    TimeToLine(self, environment, kPresentedLine, errors);
    std::vector<double> gameRuns, bareRuns;
    for (int i = 0; i < kRuns; ++i) {
        auto g = TimeToLine(game, environment, "menu frame", errors);
        auto b = TimeToLine(self, environment, kPresentedLine, errors);
        if (!g || !b) {
            std::filesystem::remove_all(folder);
            return 1;
        }
        gameRuns.push_back(*g);
        bareRuns.push_back(*b);
    }
    std::filesystem::remove_all(folder);

    const double gameSeconds = Median(gameRuns), bareSeconds = Median(bareRuns);
    std::printf("game starts (s):     %s\n", Describe(gameRuns).c_str());
    std::printf("baseline starts (s): %s\n\n", Describe(bareRuns).c_str());
    std::printf(
        "start-up to the first menu frame presented (%s, median of %d new processes): %.3f s (goal "
        "<= "
        "%.3f s, %s)\n",
        server ? "own Xvfb window" : "window", kRuns, gameSeconds, kGoalSeconds,
        gameSeconds <= kGoalSeconds ? "met" : "NOT MET");
    std::printf(
        "start-up: %.3f s against a bare SDL start presenting one frame in the same "
        "window and renderer, %.3f s, ratio %.2fx\n",
        gameSeconds, bareSeconds, gameSeconds / bareSeconds);
    return 0;
}
