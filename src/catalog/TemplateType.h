#pragma once

#include <cstdint>

namespace sparvo {

// Who may paint a template: everyone, or whoever watched a rewarded advert. IAP is treated as Free.
enum class TemplateType : int32_t { Free = 0, Reward = 1, IAP = 2 };

}  // namespace sparvo
