#pragma once

#include <string>
#include <string_view>

#include "platform/storage/PreferenceStore.h"

namespace sparvo {

// The program's preference store, reachable from everywhere once start-up has opened it. Until
// then (and in tests that give none) an in-memory store stands in.
class PlayerPrefs {
public:
    static void Use(PreferenceStore* store) { store_ = store; }
    static PreferenceStore& Store();

    static int GetInt(std::string_view key, int fallback = 0) {
        return Store().GetInt(key, fallback);
    }
    static float GetFloat(std::string_view key, float fallback = 0) {
        return Store().GetFloat(key, fallback);
    }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Store().GetString(key, fallback);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void SetInt(std::string_view key, int v) { Store().SetInt(key, v); }
    static void SetFloat(std::string_view key, float v) { Store().SetFloat(key, v); }
    static void SetString(std::string_view key, std::string_view v) { Store().SetString(key, v); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static bool Save() { return Store().Flush(); }

private:
    static inline PreferenceStore* store_ = nullptr;
};

}  // namespace sparvo
