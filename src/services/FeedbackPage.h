#pragma once

#include <string>
#include <string_view>

namespace sparvo {

// The feedback page's address with a form's fields as its query, each percent-encoded.
struct FeedbackPage {
    static std::string PercentEncoded(std::string_view text);
    static std::string Address(const std::string& page, int questionType,
                               const std::string& content, const std::string& contact);
};

}  // namespace sparvo
