/*
 * Keeps the level in PlayerPrefs and reports each change to the analytics if they exist; Start
 * takes a level of 0 as not set yet.
 */
#include "services/UserLevel.h"

#include "platform/storage/PlayerPrefs.h"
#include "services/TrackThinkEvent.h"

namespace sparvo {

void UserLevel::Start() {
    if (GetUserLevel() == 0) SetUserLevel(kDefaultLevel);
}

void UserLevel::SetUserLevel(int level) {
    PlayerPrefs::SetInt("UserLevel", level);
    PlayerPrefs::Save();
    if (TrackThinkEvent* analytics = TrackThinkEvent::Instance()) analytics->UpLoadUserLevel(level);
}

int UserLevel::GetUserLevel() {
    return PlayerPrefs::GetInt("UserLevel");
}

}  // namespace sparvo
