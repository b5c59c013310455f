/*
 * Reads the remote configuration for one store channel and refuses it as a whole at the first
 * fault. Read parses the text and runs ReadObject under JsonReader::Guard. ReadObject takes the
 * optional whole numbers through a table, then the optional texts, then the members that must be
 * there, the last of which depends on the channel. It fills a local value that is returned only at
 * the end, so no half-read configuration gets out.
 */
#include "services/RemoteConfigDocument.h"

#include <array>

#include "platform/codec/Json.h"
#include "platform/codec/JsonReader.h"
#include "platform/host/Clock.h"

namespace sparvo {

namespace {

// Pairs a document key with the field it fills, so that one loop reads all the optional numbers.
struct WholeNumberKey {
    const char* key;
    std::optional<int> RemoteConfigDocument::*field;
};

// A new optional number needs a row here and a matching array size: a size larger than the rows
// would leave a null key for the lookup. Keys must be spelled as the document spells them, even
// where the field's name differs.
constexpr std::array<WholeNumberKey, 11> kWholeNumberKeys = {{
    {"grc_switch", &RemoteConfigDocument::grcSwitch},
    {"TipRewardNumber", &RemoteConfigDocument::tipRewardNumber},
    {"RandomRewardNumber", &RemoteConfigDocument::randomRewardNumber},
    {"ABTest_SequinMat", &RemoteConfigDocument::sequinMat},
    {"ShowCommentFrequency", &RemoteConfigDocument::showCommentFrequency},
    {"FirstShowCommentTemplateNumber", &RemoteConfigDocument::firstShowCommentTemplateNumber},
    {"CycleShowCommnetTemplateNumber", &RemoteConfigDocument::cycleShowCommentTemplateNumber},
    {"inters_interver", &RemoteConfigDocument::interstitialInterval},
    {"F_I_S_A", &RemoteConfigDocument::firstInShowAds},
    {"first_initial_end_count", &RemoteConfigDocument::firstInitialEndCount},
    {"splash_first", &RemoteConfigDocument::splashFirst},
}};

constexpr std::array<const char*, 3> kVersionKeys = {"HW_V", "XM_V", "Vivo_V"};

std::string Text(const Json& value, const std::string& key) {
    if (!value.is_string())
        JsonReader::Fail(key + ": " + std::string(value.type_name()) + ", not a text");
    return value.get<std::string>();
}

// Only a missing key gives nothing; a present one that is not a text, null included, fails the
// document.
std::optional<std::string> OptionalText(const Json& document, const char* key) {
    auto it = document.find(key);
    if (it == document.end()) return std::nullopt;
    return Text(*it, key);
}

RemoteConfigDocument ReadObject(const Json& document, std::string_view channel) {
    if (!document.is_object()) JsonReader::Fail("the remote configuration is not a JSON object");
    RemoteConfigDocument read;
    for (const WholeNumberKey& entry : kWholeNumberKeys) {
        if (auto it = document.find(entry.key); it != document.end())
            read.*entry.field = JsonReader::WholeNumber(*it, entry.key);
    }
    read.grcSwitchNetwork = OptionalText(document, "grc_switch_network");
    read.fcmTime = OptionalText(document, "fcm_time");
    // The date is parsed only to check it, and the field keeps the text. An empty text is accepted
    // and stays distinct from a missing one.
    if (read.fcmTime && !read.fcmTime->empty() && !Clock::Parse(*read.fcmTime))
        JsonReader::Fail("fcm_time: \"" + *read.fcmTime + "\" is not a date and time");
    // The results are dropped: the calls only make sure that each version present is a text, on
    // whatever channel the app runs.
    for (const char* key : kVersionKeys) OptionalText(document, key);
    read.brushInitial = JsonReader::WholeNumber(
        JsonReader::Required(document, "brush_initial", "the remote configuration"),
        "brush_initial");
    read.findInitial = JsonReader::WholeNumber(
        JsonReader::Required(document, "find_initial", "the remote configuration"), "find_initial");
    // Only a channel with a version key must have its version: "HW_V" may be missing unless the
    // channel maps to it.
    if (const std::string_view key = RemoteConfigDocument::VersionKeyFor(channel); !key.empty()) {
        const std::string name(key);
        read.channelVersion =
            Text(JsonReader::Required(document, name.c_str(), "the remote configuration"), name);
    }
    return read;
}

}  // namespace

// The match is exact, case included, so a channel spelled otherwise gets the empty key and
// ReadObject then asks for no version.
std::string_view RemoteConfigDocument::VersionKeyFor(std::string_view channel) {
    if (channel == "Huawei") return "HW_V";
    if (channel == "Xiaomi") return "XM_V";
    if (channel == "Vivo") return "Vivo_V";
    return {};
}

std::optional<RemoteConfigDocument> RemoteConfigDocument::Read(std::string_view text,
                                                               std::string_view channel,
                                                               std::string* error) {
    auto document = JsonText::Parse(text, error);
    if (!document) return std::nullopt;
    return JsonReader::Guard(error, [&] { return ReadObject(*document, channel); });
}

}  // namespace sparvo
