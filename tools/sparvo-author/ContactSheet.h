#pragma once

#include <string>
#include <vector>

namespace sparvo::author {

// `sparvo-author doc contact-sheet FILE -o OUT.png` (also `doc render FILE --look all -o OUT.png`):
// the 22 sequin looks side by side, each as a close cluster of the picture's colors and as the
// whole picture, over the backgrounds of both themes.
bool WantsContactSheet(const std::vector<std::string>& docArgs);
int ContactSheet(const std::vector<std::string>& docArgs);

}  // namespace sparvo::author
