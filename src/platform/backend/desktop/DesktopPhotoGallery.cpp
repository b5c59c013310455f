/*
 * Runs an external dialog program so the player can pick a picture file, and turns a chosen file
 * into a bitmap. PickFile keeps the callback in pending_ and either flags the preset for the next
 * Update or starts the child with its standard output on a pipe. Update drains that pipe frame by
 * frame and, once the child has exited, passes the outcome to Finish, which makes the call. child_
 * and output_ are set and reset together, and -1 means no dialog is running. Decode uses none of
 * this state.
 */
#include "platform/backend/desktop/DesktopPhotoGallery.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/backend/desktop/PictureDecoder.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/storage/Files.h"

extern char** environ;

namespace sparvo {

void DesktopPhotoGallery::OnEnable() {
    world().Provide<PhotoGallery>(*this);
}

void DesktopPhotoGallery::OnDisable() {
    world().Withdraw<PhotoGallery>(*this);
}

void DesktopPhotoGallery::OnDestroy() {
    StopDialog();
}

// A name with a slash is checked as a path of its own; otherwise the first PATH folder with an
// executable of that name wins.
std::filesystem::path DesktopPhotoGallery::FindOnPath(const std::string& program) {
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? std::filesystem::path(program)
                                                  : std::filesystem::path{};
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t from = 0;
    while (from <= folders.size()) {
        // After the last folder find gives npos, which the clamp turns into the string's length.
        // With "/a:/b" colon is 2, then 5, and from becomes 6, which ends the loop.
        const size_t colon = std::min(folders.find(':', from), folders.size());
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(from, colon - from)) / program;
        if (colon > from && access(candidate.c_str(), X_OK) == 0) return candidate;
        from = colon + 1;
    }
    return {};
}

void DesktopPhotoGallery::PickFile(const std::string& title, const std::string& filterName,
                                   const std::vector<std::string>& extensions,
                                   std::function<void(Answer)> done) {
    // One pick at a time: a second request is dropped and its callback is not called, so the first
    // callback stays in place.
    if (pending_) {
        Log::Warning("a photo pick is already under way");
        return;
    }
    pending_ = std::move(done);
    if (!presetPick.empty()) {
        answerPreset_ = true;  // answered on the next frame, as a dialog would
        return;
    }
    // zenity matches patterns case by case: both cases of each extension are offered.
    std::string filter = filterName + " |";
    // For the name "Pictures" with jpg and png this builds "Pictures | *.jpg *.JPG *.png *.PNG".
    for (const std::string& extension : extensions) {
        std::string upper = extension;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        filter += " *." + extension + " *." + upper;
    }
    StartDialog(title, filter);
}

void DesktopPhotoGallery::StartDialog(const std::string& title, const std::string& filter) {
    // Failures here answer from inside PickFile, before it returns, while the other answers come
    // from Update.
    const std::filesystem::path program = FindOnPath(dialogProgram);
    if (program.empty()) {
        Finish({Outcome::Unavailable, {}, "zenity"});
        return;
    }
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copy that dup2 puts on its
    // standard output lacks the flag and stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        Finish({Outcome::Unavailable, {}, "zenity"});
        return;
    }
    std::vector<std::string> args = {program.string(), "--file-selection", "--title=" + title,
                                     "--file-filter=" + filter};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged until posix_spawn has
    // returned.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copy of the write end; this one would otherwise stay open after every
    // pick.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        Log::Warning("the file dialog could not be started: ", program.string());
        Finish({Outcome::Unavailable, {}, "zenity"});
        return;
    }
    // Without O_NONBLOCK the read in Update would halt the game until the dialog wrote something
    // or closed.
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    child_ = pid;
    output_ = pipeEnds[0];
    chosen_.clear();
}

void DesktopPhotoGallery::Update() {
    if (answerPreset_) {
        // Cleared before the answer, because the callback may start another pick that sets it
        // again.
        answerPreset_ = false;
        Finish({Outcome::Picked, presetPick, {}});
        return;
    }
    if (child_ < 0) return;
    char buffer[512];
    for (ssize_t n; (n = read(output_, buffer, sizeof buffer)) > 0;)
        chosen_.append(buffer, static_cast<size_t>(n));
    int status = 0;
    // WNOHANG gives 0 while the dialog is still open; the child's own pid means it has exited and
    // been reaped.
    if (waitpid(child_, &status, WNOHANG) != child_) return;
    // The child may have written its path between the first read and its exit, so the pipe is
    // drained once more before it is closed.
    for (ssize_t n; (n = read(output_, buffer, sizeof buffer)) > 0;)
        chosen_.append(buffer, static_cast<size_t>(n));
    close(output_);
    output_ = -1;
    child_ = -1;
    // The path comes as a line of output; its line ending is not part of the file name.
    while (!chosen_.empty() && (chosen_.back() == '\n' || chosen_.back() == '\r'))
        chosen_.pop_back();
    // A non-zero exit code, death by a signal or an empty output all count as cancelled.
    const bool picked = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !chosen_.empty();
    Finish(picked ? Answer{Outcome::Picked, chosen_, {}} : Answer{Outcome::Cancelled, {}, {}});
}

void DesktopPhotoGallery::Finish(Answer answer) {
    // Moved out first, so pending_ is already empty when the callback runs and it may call
    // PickFile again.
    std::function<void(Answer)> done = std::move(pending_);
    pending_ = nullptr;
    if (done) done(std::move(answer));
}

void DesktopPhotoGallery::StopDialog() {
    if (child_ < 0) return;
    // Waiting after the signal reaps the child, so no zombie process remains. The pick gets no
    // answer.
    kill(child_, SIGTERM);
    waitpid(child_, nullptr, 0);
    close(output_);
    child_ = -1;
    output_ = -1;
}

std::optional<Bitmap> DesktopPhotoGallery::Decode(const std::filesystem::path& file, int maxSide,
                                                  std::string* error) {
    std::string why;
    std::error_code ignored;
    const auto size = std::filesystem::file_size(file, ignored);
    // Checked before reading, so an oversized file is never loaded into memory. If the size cannot
    // be found, ReadBytes goes ahead and its failure is the one reported.
    if (!ignored && size > PictureDecoder::kMaxFileBytes) {
        if (error) *error = "the file is too large";
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes(file, &why);
    if (!bytes) {
        if (error) *error = why.empty() ? "the file cannot be read" : why;
        return std::nullopt;
    }
    return PictureDecoder::Decode(*bytes, maxSide, error);
}

}  // namespace sparvo
