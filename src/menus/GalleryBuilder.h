#pragma once

#include <filesystem>

namespace sparvo {

class MenuUI;
class Transform;
class World;

// Lays out the menu screen of the game scene, as a scene file would: the gallery with its three
// tabs and tab bar, the template grid with its banner, the works grid with the daily task, the
// creation tab, every pop-up, the exit panel and the transition cover (on a canvas of its own,
// over the painting screen), and the grid's data source, row factory and works list.
class GalleryBuilder {
public:
    struct Options {
        std::filesystem::path dataFolder;       // progress pictures
        std::filesystem::path resourcesFolder;  // the shipped catalog and documents
        int coverCanvasOrder = 50;              // the cover's canvas, over every screen
    };

    static MenuUI& BuildGallery(World& world, Transform& canvas, const Options& options);
};

}  // namespace sparvo
