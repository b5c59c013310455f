#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sparvo {

// The named sorting layers, back to front. "Default" always exists; a name not yet known is
// added in front of the others.
class SortingLayers {
public:
    // Replaces the order (names missing from it keep their place behind the given ones).
    static void Configure(const std::vector<std::string>& backToFront);
    static int IdOf(std::string_view name);
    // The place of a layer from the back: what the renderer sorts by.
    static int OrderOf(int id);
    // Every layer's place, by id.
    static const std::vector<int>& Places();
    static const std::string& NameOf(int id);
};

}  // namespace sparvo
