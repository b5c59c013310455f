/*
 * Puts a CreationAdsManager on a new object that belongs to the current scene and goes with it.
 */
#include "app/BuildCreationAdverts.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "services/CreationAdsManager.h"

namespace sparvo {

void BuildCreationAdverts(World& world) {
    world.CreateObject("CreationAdsManager").AddComponent<CreationAdsManager>();
}

}  // namespace sparvo
