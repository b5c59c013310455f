// The catalog documents as the start-up loader reads them: the list document (its sections and
// the A/B test groups), the pool document ("Template"), the built-in list and a bare template
// array.
#include "FuzzSupport.h"
#include "catalog/SplashDownload.h"
#include "catalog/TemplateDocuments.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

void ReadEveryGroup(const sparvo::Json& document) {
    auto groups = sparvo::TemplateDocuments::ParsePolicy(document, nullptr);
    if (!groups) return;
    for (int draw : {0, 50, 100}) sparvo::TemplateDocuments::GroupForDraw(*groups, draw);
    for (const auto& group : *groups)
        sparvo::TemplateDocuments::ParseGroup(document, group.name, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    static sparvo::SplashDownload loader;
    auto document = sparvo::JsonText::Parse(sparvo::fuzz::AsText(data, size));
    if (!document) return 0;

    // The group an earlier start drew and stored, so that none is drawn here; every group of the
    // document is read below.
    sparvo::PlayerPrefs::SetString("GroupName", "GroupA");
    std::string error;
    for (const char* section : {"Special", "Recommend", "Misc", "Template", "Test", ""})
        loader.ParseData(*document, section, &error);
    ReadEveryGroup(*document);
    loader.ParseItemsData(*document, &error);
    if (document->is_object()) {
        if (auto items = document->find("Item"); items != document->end())
            loader.ParseItemsData(*items, &error);
    }
    return 0;
}
