#pragma once

#include <string>

namespace sparvo {

// The host's tools: channel and version facts (cached once known), toasts and sharing.
class CommonUtils {
public:
    static std::string GetChannelName();
    static std::string GetVerName();
    static int GetVersionCode();
    static void ShowToast(const std::string& text);
    static void ShareNative(const std::string& callbackObject, const std::string& callbackMethod,
                            const std::string& path, const std::string& title);
    static void ForgetCachedFacts();
};

}  // namespace sparvo
