/*
 * Keeps the certification answer and the attempt count and date in PlayerPrefs, saving after each
 * write.
 */
#include "services/AddictionData.h"

#include "platform/host/Clock.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/TrackThinkEvent.h"

namespace sparvo {

int AddictionData::getAdult() {
    const int adult = PlayerPrefs::GetInt("Adult", kNotCertified);
    // Any other stored number, such as 7, reads as not certified.
    return adult == kAdult || adult == kMinor ? adult : kNotCertified;
}

void AddictionData::setAdult(int adult) {
    // kNotCertified is refused too, so an answer can't be taken back here.
    if (adult != kAdult && adult != kMinor) return;
    PlayerPrefs::SetInt("Adult", adult);
    PlayerPrefs::Save();
    if (TrackThinkEvent* analytics = TrackThinkEvent::Instance()) analytics->fcm_chengnian(adult);
}

int AddictionData::getVerifyTime() {
    return PlayerPrefs::GetInt("verifyTime");
}

void AddictionData::SetVerifyTime(int count) {
    PlayerPrefs::SetInt("verifyTime", count);
    PlayerPrefs::Save();
}

std::string AddictionData::getVerifyDate() {
    // Without a stored date the present time is returned but not kept.
    return PlayerPrefs::GetString("verifyDate", Clock::Format(Clock::Now()));
}

void AddictionData::saveVerifyDate(const std::string& date) {
    PlayerPrefs::SetString("verifyDate", date);
    PlayerPrefs::Save();
}

}  // namespace sparvo
