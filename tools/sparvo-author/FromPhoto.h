#pragma once

#include <string>
#include <vector>

namespace sparvo::author {

// `sparvo-author from-photo FILE -o DOC.txt --sequins N --colors K`: a PNG or JPEG photo becomes
// a picture document of about N sequins (500 to 5,000) in at most K colors (5 to 24).
int FromPhoto(const std::vector<std::string>& args);

}  // namespace sparvo::author
