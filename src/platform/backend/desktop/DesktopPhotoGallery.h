#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/host/PhotoGallery.h"

namespace sparvo {

// The player's pictures on a desktop: zenity's file dialog, filtered to PNG and JPEG pictures,
// run as a child process with an argument vector (no shell) and watched each frame, so the game
// goes on drawing while the dialog is open. With the setting "photoPicker" (a file path) the
// pick answers that file without a dialog. Pictures are decoded with SDL_image.
class DesktopPhotoGallery : public Behaviour<DesktopPhotoGallery>, public PhotoGallery {
public:
    std::filesystem::path presetPick;      // "photoPicker": answers every pick at once
    std::string dialogProgram = "zenity";  // found on PATH

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void PickFile(const std::string& title, const std::string& filterName,
                  const std::vector<std::string>& extensions,
                  std::function<void(Answer)> done) override;
    std::optional<Bitmap> Decode(const std::filesystem::path& file, int maxSide,
                                 std::string* error = nullptr) override;

    // The dialog program's full path on PATH, empty when there is none.
    static std::filesystem::path FindOnPath(const std::string& program);

private:
    void StartDialog(const std::string& title, const std::string& filter);
    void Finish(Answer answer);
    void StopDialog();

    std::function<void(Answer)> pending_;
    bool answerPreset_ = false;
    pid_t child_ = -1;
    int output_ = -1;
    std::string chosen_;
};

}  // namespace sparvo
