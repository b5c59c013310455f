/*
 * Checks the typed name and number, builds the signed JSON body for the certification service, and
 * turns the answer into a verdict. Nothing here touches the network: CertifictionPanel runs the
 * checks, sends Body and passes the reply to ReadAnswer. Names are decoded from UTF-8 so that they
 * are judged by characters rather than bytes.
 */
#include "services/CertificationRequest.h"

#include "platform/codec/Md5.h"

namespace sparvo {

namespace {

// The next code point of UTF-8 text, or nothing when the bytes are not UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's high bits give the length of the sequence; a continuation byte or other
    // invalid lead gives 0 and is refused below.
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || at + length > text.size()) return std::nullopt;
    // The mask keeps the lead's payload bits, and each later byte adds six more. The bytes E4 B8
    // AD start as 0x4, become 0x138, then 0x4E2D.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    return point;
}

bool IsNameLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3134F);
}

bool IsNameJoin(char32_t c) {
    return c == 0x00B7 || c == 0x30FB || c == 0x2022 || c == ' ';
}

}  // namespace

// Strips ASCII spaces alone; a name made only of them comes out empty, which NameAcceptable
// refuses.
std::string CertificationRequest::TrimmedName(std::string_view typed) {
    while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
    while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
    return std::string(typed);
}

// A join needs a letter just before it, which refuses a leading join and two in a row; the final
// test refuses a trailing join and the empty name.
bool CertificationRequest::NameAcceptable(std::string_view name) {
    size_t count = 0;
    bool lastWasLetter = false;
    for (size_t at = 0; at < name.size();) {
        auto c = NextCodePoint(name, at);
        if (!c) return false;
        if (IsNameLetter(*c)) {
            lastWasLetter = true;
        } else if (IsNameJoin(*c) && lastWasLetter) {
            lastWasLetter = false;  // a dot or space only between letters
        } else {
            return false;
        }
        // Joins count too, so 30 characters pass and a 31st is refused, however many bytes they
        // take.
        if (++count > kNameMost) return false;
    }
    return count > 0 && lastWasLetter;
}

bool CertificationRequest::CardNoAcceptable(std::string_view cardNo) {
    // Tested first because the loop and back() below rely on the length.
    if (cardNo.size() != kCardNoLength) return false;
    for (size_t i = 0; i + 1 < kCardNoLength; ++i)
        if (cardNo[i] < '0' || cardNo[i] > '9') return false;
    const char check = cardNo.back();
    return (check >= '0' && check <= '9') || check == 'X' || check == 'x';
}

bool CertificationRequest::IsBypass(std::string_view name, std::string_view cardNo,
                                    std::string_view bypassName) {
    return !bypassName.empty() && name == bypassName && cardNo.empty();
}

std::string CertificationRequest::CommonMD5(std::string_view text) {
    return Md5::Hex(text);
}

std::string CertificationRequest::Sign(std::string_view signingKey) const {
    // No separator goes between the parts, and Body sends the same four texts beside the digest,
    // so both must use them unchanged.
    std::string joined(signingKey);
    joined += packageName;
    joined += name;
    joined += cardNo;
    joined += distinctId;
    return CommonMD5(joined);
}

OrderedJson CertificationRequest::Body(std::string_view signingKey) const {
    OrderedJson body = OrderedJson::object();
    body["packageName"] = packageName;
    body["name"] = name;
    body["cardNo"] = cardNo;
    body["shushuDistinctId"] = distinctId;
    body["sign"] = Sign(signingKey);
    return body;
}

CertificationRequest::Verdict CertificationRequest::ReadAnswer(std::string_view text) {
    auto answer = JsonText::Parse(text);
    if (!answer || !answer->is_object()) return Verdict::Unreadable;
    auto code = answer->find("code");
    if (code == answer->end()) return Verdict::Unreadable;
    const bool certifies = (code->is_string() && code->get<std::string>() == "6000") ||
                           (code->is_number_integer() && code->get<int64_t>() == 6000);
    // Another code is a refusal if it is a string or a number; a code of any other type is
    // unreadable.
    if (!certifies)
        return code->is_string() || code->is_number() ? Verdict::Invalid : Verdict::Unreadable;
    auto records = answer->find("records");
    if (records == answer->end() || !records->is_object()) return Verdict::Unreadable;
    auto valid = records->find("valid");
    if (valid == records->end() || !valid->is_number_integer()) return Verdict::Unreadable;
    // Tested before adult is looked up, so a refusal needs no adult field: valid 0 alone gives
    // Invalid, while valid 1 with adult 0 gives Minor.
    if (valid->get<int64_t>() != 1) return Verdict::Invalid;
    auto adult = records->find("adult");
    if (adult == records->end() || !adult->is_number_integer()) return Verdict::Unreadable;
    const int64_t value = adult->get<int64_t>();
    if (value == 1) return Verdict::Adult;
    if (value == 0) return Verdict::Minor;
    return Verdict::Unreadable;
}

}  // namespace sparvo
