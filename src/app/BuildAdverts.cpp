/*
 * Hands the analytics key to the adverts bridge when there is one, then makes the advert policy
 * object unless it exists, so a repeated call refreshes the key and leaves the policy alone.
 */
#include "app/BuildAdverts.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/storage/Settings.h"
#include "services/AdsManager.h"
#include "services/GPAdsManager.h"

namespace sparvo {

void BuildAdverts(World& world, const Settings& settings) {
    if (AdsManager* bridge = AdsManager::Instance())
        bridge->reyunAppKey = settings.GetString("analyticsAppKey");
    if (GPAdsManager::Instance()) return;
    GameObject& object = world.CreateObject("GPAdsManager");
    world.DontDestroyOnLoad(object);
    object.AddComponent<GPAdsManager>().advertsAllowed = settings.GetBool("ads");
}

}  // namespace sparvo
