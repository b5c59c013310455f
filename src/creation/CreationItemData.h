#pragma once

#include <string>

namespace sparvo {

// One own creation: its key in file names and preference keys (the decimal text of index for
// every creation the game makes), its number (0: the built-in default creation), whether a photo
// is behind its board, and its sequins at the last save through the leave dialog.
struct CreationItemData {
    std::string name;
    int index = 0;
    int hasImport = 0;
    int paintingCount = 0;

    bool operator==(const CreationItemData&) const = default;
};

}  // namespace sparvo
