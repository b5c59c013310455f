/*
 * Builds the feedback address from a page and three form values, escaping the two free texts so
 * that their characters cannot break the query.
 */
#include "services/FeedbackPage.h"

#include <cstdio>

namespace sparvo {

std::string FeedbackPage::PercentEncoded(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Unsigned, so a byte above 127 gives two hex digits, such as %C3, instead of a
        // sign-extended number.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
            byte == '~') {
            out += c;
        } else {
            // Room for the percent sign, two digits and the terminator.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    return out;
}

std::string FeedbackPage::Address(const std::string& page, int questionType,
                                  const std::string& content, const std::string& contact) {
    if (page.empty()) return {};
    const char join = page.find('?') == std::string::npos ? '?' : '&';
    return page + join + "type=" + std::to_string(questionType) +
           "&content=" + PercentEncoded(content) + "&contact=" + PercentEncoded(contact);
}

}  // namespace sparvo
