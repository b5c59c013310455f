#pragma once

#include <filesystem>

namespace sparvo {

class CanvasGroup;
class CreationListManager;
class World;

// Lays out the menu's creation tab: the two-column grid of the "create" cell and the creations,
// the pop-up of a tapped creation (continue, delete with a confirmation) and the advert pop-up of
// a new creation.
class CreationTabBuilder {
public:
    static CreationListManager& Build(World& world, CanvasGroup& page,
                                      const std::filesystem::path& dataFolder,
                                      const std::filesystem::path& resourcesFolder);
};

}  // namespace sparvo
