// The three remote configuration documents as the game reads them from the content server, its
// cache or its shipped copies: the remote configuration for each kind of store channel, the
// play-time document with the state of a few channels, and the A/B test document with the groups
// of a few draws.
#include "FuzzSupport.h"
#include "services/AbTestDocument.h"
#include "services/PlayTimeDocument.h"
#include "services/RemoteConfigDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    const std::string_view text = sparvo::fuzz::AsText(data, size);
    std::string error;
    for (const char* channel : {"Huawei", "Xiaomi", "Vivo", "Taptap", ""})
        sparvo::RemoteConfigDocument::Read(text, channel, &error);
    if (auto playTime = sparvo::PlayTimeDocument::Read(text, &error)) {
        for (const char* channel : {"huawei", "Oppo", ""}) playTime->StateFor(channel);
    }
    if (auto abTests = sparvo::AbTestDocument::Read(text, &error)) {
        for (const auto& test : abTests->tests) {
            for (int draw : {0, 49, 50, 99}) sparvo::AbTestDocument::GroupFor(test.weights, draw);
        }
    }
    return 0;
}
