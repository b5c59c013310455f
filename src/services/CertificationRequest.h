#pragma once

#include <string>
#include <string_view>

#include "platform/codec/Json.h"

namespace sparvo {

// The real-name certification request and its answer. The typed name and identity number are
// checked before anything is signed: a name of 1 to kNameMost letters (Chinese or Latin, with
// the middle dot and inner spaces of transcribed names), and a number of 17 digits followed by a
// digit or X. The body is signed with the MD5 of the signing key, the package name, the name,
// the number and the analytics distinct id, joined.
struct CertificationRequest {
    static constexpr const char* kPath = "/anti/identity/check";
    static constexpr size_t kNameMost = 30;
    static constexpr size_t kCardNoLength = 18;
    static constexpr size_t kMostAnswerBytes = 64 * 1024;

    enum class Verdict { Adult, Minor, Invalid, Unreadable };

    std::string packageName;
    std::string name;
    std::string cardNo;
    std::string distinctId;

    // The name without the spaces around it.
    static std::string TrimmedName(std::string_view typed);
    static bool NameAcceptable(std::string_view name);
    static bool CardNoAcceptable(std::string_view cardNo);
    // The bypass name passes with an empty number; an empty bypass name never does.
    static bool IsBypass(std::string_view name, std::string_view cardNo,
                         std::string_view bypassName);
    // MD5 of the UTF-8 bytes as 32 lower-case hex digits.
    static std::string CommonMD5(std::string_view text);

    std::string Sign(std::string_view signingKey) const;
    // {"packageName", "name", "cardNo", "shushuDistinctId", "sign"} in that order.
    OrderedJson Body(std::string_view signingKey) const;
    // "code" "6000" with "records" "valid" 1 is a certification, whose "adult" (0 or 1) says
    // which; "valid" 0 or another code is a refusal; anything else cannot be read.
    static Verdict ReadAnswer(std::string_view text);
};

}  // namespace sparvo
