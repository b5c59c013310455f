#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "presentation/GPLocalizeMgr.h"

namespace sparvo {

// The shipped text table, loaded in one language, for a world whose screens show the game's texts.
inline GPLocalizeMgr& LoadGameTexts(World& world, const std::string& language) {
    if (GPLocalizeMgr* loaded = GPLocalizeMgr::Instance()) return *loaded;
    GPLocalizeMgr& texts = world.CreateObject("GPLocalizeMgr").AddComponent<GPLocalizeMgr>();
    texts.resourcesFolder = SPARVO_ASSETS_DIR;
    texts.LoadLocalizedText(language);
    return texts;
}

}  // namespace sparvo
