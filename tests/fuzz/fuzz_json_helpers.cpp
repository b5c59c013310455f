// The JSON helpers every document reader stands on: parsing and writing, the typed readers of
// JsonReader over each member, the record list of JsonHelper and the typed reads of JsonUtil.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "catalog/JsonHelper.h"
#include "catalog/JsonUtil.h"
#include "platform/codec/JsonReader.h"

namespace {

using sparvo::Json;
using sparvo::JsonReader;

// Each reader has its own Guard call, so a value that one of them refuses still reaches the next.
void ReadMember(const Json& value) {
    JsonReader::Guard(nullptr, [&] { return JsonReader::TextOf(value); });
    JsonReader::Guard(nullptr, [&] { return JsonReader::Number(value, "member"); });
    JsonReader::Guard(nullptr, [&] { return JsonReader::WholeNumber(value, "member"); });
    if (value.is_object()) {
        JsonReader::Guard(nullptr,
                          [&] { return JsonReader::Required(value, "x", "member").size(); });
    }
}

}  // namespace

// No result is compared with anything: a run fails only by a crash, an escaping exception or a
// sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    const std::string_view text = sparvo::fuzz::AsText(data, size);
    if (auto json = sparvo::JsonText::Parse(text)) {
        sparvo::JsonText::Write(*json);
        ReadMember(*json);
        // Iterating over a plain value would yield that value again, so only arrays and objects
        // are walked, one level deep.
        if (json->is_structured()) {
            for (const Json& member : *json) ReadMember(member);
        }
    }
    if (auto ordered = sparvo::JsonText::ParseOrdered(text)) sparvo::JsonText::Write(*ordered);
    // These helpers get the raw text even when Parse refused it, so each has to cope with
    // malformed input and with valid JSON of the wrong shape.
    sparvo::JsonHelper::FromJson(text);
    sparvo::JsonUtil::fromJson<sparvo::Vector2>(text);
    sparvo::JsonUtil::fromJson<std::vector<sparvo::Vector2>>(text);
    sparvo::JsonUtil::fromJson<std::vector<int>>(text);
    sparvo::JsonUtil::fromJson<std::vector<std::string>>(text);
    sparvo::JsonUtil::fromJson<std::string>(text);
    sparvo::JsonUtil::fromJson<float>(text);
    return 0;
}
