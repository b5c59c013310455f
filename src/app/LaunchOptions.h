#pragma once

#include <string>

#include "platform/storage/AppFolders.h"
#include "platform/storage/Resources.h"

namespace sparvo {

class World;

// What the program was started with, for the scenes it builds: its folders and the picture to
// open at once (sparvo --open NAME) or to play by itself (sparvo --autoplay NAME).
struct LaunchOptions {
    explicit LaunchOptions(World&) {}

    AppFolders folders;
    Resources resources{""};  // the shipped files, in folders.resources
    std::string openPicture;
    std::string autoplay;       // a built-in picture for the player made of code
    bool effectEditor = false;  // the authors' effect editor on the painting screen
    bool askConsent = false;    // a person plays: the first start asks for consent

    // Without a shipped files' folder given, the one found for the program is used, by every
    // service and screen alike.
    void FindResourcesWhenUnset() {
        if (!folders.resources.empty()) return;
        folders.resources = AppFolders::FindResources();
        resources = Resources(folders.resources);
    }
};

}  // namespace sparvo
