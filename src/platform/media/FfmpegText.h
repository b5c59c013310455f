#pragma once

#include <string>

namespace sparvo {

// libav*'s own messages stay out of the platform log and standard error: the media layer logs
// what failed itself, once, with the reason this gives.
void QuietFfmpegLog();
std::string FfmpegErrorText(int code);

}  // namespace sparvo
