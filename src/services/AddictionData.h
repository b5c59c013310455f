#pragma once

#include <string>

namespace sparvo {

// The certification result and the day's failed attempts, in the preference store: "Adult" (-1
// not certified, 1 adult, 0 minor), "verifyTime" (failed attempts today, 0 to 2) and
// "verifyDate" (the local date and time of the last attempt).
class AddictionData {
public:
    static constexpr int kNotCertified = -1;
    static constexpr int kMinor = 0;
    static constexpr int kAdult = 1;

    static int getAdult();
    // Stores the certified answer (0 or 1 only) and reports it ("fcm_chengnian").
    static void setAdult(int adult);
    static int getVerifyTime();
    static void SetVerifyTime(int count);
    static std::string getVerifyDate();
    static void saveVerifyDate(const std::string& date);
};

}  // namespace sparvo
