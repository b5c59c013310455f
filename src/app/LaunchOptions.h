#pragma once

#include <string>

#include "platform/storage/AppFolders.h"

namespace sparvo {

class World;

// What the program was started with, for the scenes it builds: its folders and the picture to
// open at once (sparvo --open NAME).
struct LaunchOptions {
    explicit LaunchOptions(World&) {}

    AppFolders folders;
    std::string openPicture;
    bool effectEditor = false;  // the authors' effect editor on the painting screen
};

}  // namespace sparvo
