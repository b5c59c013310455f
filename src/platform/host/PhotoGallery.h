#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/codec/Bitmap.h"

namespace sparvo {

// The player's pictures: a picker for one picture file and the decoder of what was picked.
// Without one registered there is no picker: every pick answers Unavailable.
class PhotoGallery {
public:
    enum class Outcome { Picked, Cancelled, Unavailable };
    struct Answer {
        Outcome outcome = Outcome::Unavailable;
        std::filesystem::path path;  // when Picked
        std::string reason;          // when Unavailable: what the player can do about it
    };
    // The largest picture that is decoded at all, in pixels: a bigger one is refused before any
    // of it is decoded.
    static constexpr long long kMaxDecodedPixels = 48LL * 1000 * 1000;
    static constexpr int kMaxSide = 16384;

    virtual ~PhotoGallery() = default;

    // Asks for one picture; the answer arrives in a later frame, on the main thread, exactly once.
    virtual void PickImage(const std::string& title, std::function<void(Answer)> done) {
        PickFile(title, "PNG / JPEG", {"png", "jpg", "jpeg"}, std::move(done));
    }
    // Asks for one file of these extensions (without the dot), the same way.
    virtual void PickFile(const std::string& /*title*/, const std::string& /*filterName*/,
                          const std::vector<std::string>& /*extensions*/,
                          std::function<void(Answer)> done) {
        done({});
    }
    // The picture in the file, scaled down so that neither side exceeds maxSide; nothing, with
    // the reason, for a file that is missing, empty, too large or not a picture.
    virtual std::optional<Bitmap> Decode(const std::filesystem::path& /*file*/, int /*maxSide*/,
                                         std::string* error = nullptr) {
        if (error) *error = "no picture decoder";
        return std::nullopt;
    }
};

}  // namespace sparvo
