#pragma once

#include <string>
#include <utility>

#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace sparvo {

// One queued thumbnail request: the picture of a template (its picName) or of an own creation
// (a name beginning with "Tex"), for the picture element that shows it.
struct GetTextureCommand {
    GetTextureCommand(std::string name, Ref<RawImage> thumbnail, bool state)
        : templateName(std::move(name)),
          thumbnailRawImage(std::move(thumbnail)),
          executingState(state) {}

    std::string templateName;
    Ref<RawImage> thumbnailRawImage;
    bool executingState = false;  // true while it is being served
};

}  // namespace sparvo
