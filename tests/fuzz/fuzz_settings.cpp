// The settings file, and a command-line assignment, with every known setting read afterwards.
#include "FuzzSupport.h"
#include "platform/storage/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    const auto file = sparvo::fuzz::ScratchFolder::Write("settings.json", data, size);
    sparvo::Settings settings;
    settings.SetFolders("/r", "/d{cache}", "/c");
    std::string error;
    settings.LoadFile(file, &error);
    // The same bytes go in twice, as a file and as an assignment, so one input can combine both; a
    // failed load doesn't stop the run.
    settings.Override(sparvo::fuzz::AsText(data, size));
    // Each known key is read in four forms, whatever value the input left there.
    for (const sparvo::SettingSpec& spec : sparvo::Settings::Known()) {
        settings.GetString(spec.key);
        settings.GetInt(spec.key);
        settings.GetFloat(spec.key);
        settings.GetBool(spec.key);
    }
    return 0;
}
