/*
 * Reads the A/B test document from JSON text and picks a group from its weights for a given draw.
 * Parsing reports each key to a MemberOrder, and ReadObject then walks the known tests and checks
 * their weights in that recorded order. The order matters because GroupFor adds the weights up one
 * after another.
 */
#include "services/AbTestDocument.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

#include "platform/codec/Json.h"
#include "platform/codec/JsonReader.h"

namespace sparvo {

namespace {

constexpr int kMostWeight = 100;

bool IsKnownTest(std::string_view name) {
    const auto names = AbTestDocument::TestNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The members of each known test in the order the text gives them, which the parsed object,
// sorted by name, no longer knows.
class MemberOrder {
public:
    void Visit(size_t depth, const std::string& key) {
        if (depth == 1) {
            // Members of an unknown test are dropped, since `current_` is null until the next
            // known name. Pointers into a std::map stay valid while other tests are added.
            current_ = IsKnownTest(key) ? &members_[key] : nullptr;
        } else if (depth == 2 && current_) {
            current_->push_back(key);
        }
    }
    const std::vector<std::string>& Of(const std::string& test) { return members_[test]; }

private:
    std::map<std::string, std::vector<std::string>> members_;
    std::vector<std::string>* current_ = nullptr;
};

AbWeights ReadWeights(const Json& test, const std::string& name,
                      const std::vector<std::string>& order) {
    if (!test.is_object()) JsonReader::Fail(name + " is not an object");
    AbWeights weights;
    std::set<std::string_view> taken;
    for (const std::string& group : order) {
        auto it = test.find(group);
        // A key repeated in the text is recorded twice, but its group is taken once, at its first
        // place.
        if (it == test.end() || !taken.insert(group).second) continue;
        const std::string where = name + "." + group;
        const int weight = JsonReader::WholeNumber(*it, where);
        if (weight < 0 || weight > kMostWeight)
            JsonReader::Fail(where + ": " + std::to_string(weight) +
                             " is not a weight from 0 to 100");
        weights.emplace_back(group, weight);
    }
    return weights;
}

AbTestDocument ReadObject(const Json& document, MemberOrder& order) {
    if (!document.is_object()) JsonReader::Fail("the A/B test document is not a JSON object");
    AbTestDocument read;
    for (std::string_view test : AbTestDocument::TestNames()) {
        const std::string name(test);
        auto it = document.find(name);
        if (it != document.end())
            read.tests.push_back({name, ReadWeights(*it, name, order.Of(name))});
    }
    if (read.tests.empty()) JsonReader::Fail("the A/B test document names none of the tests");
    return read;
}

}  // namespace

std::optional<AbTestDocument> AbTestDocument::Read(std::string_view text, std::string* error) {
    // Filled during Parse and read afterwards, so it has to outlive both steps.
    MemberOrder order;
    auto document = JsonText::Parse(
        text, error, [&order](size_t depth, const std::string& key) { order.Visit(depth, key); });
    if (!document) return std::nullopt;
    return JsonReader::Guard(error, [&] { return ReadObject(*document, order); });
}

const AbTestDocument::Test* AbTestDocument::Find(std::string_view test) const {
    for (const Test& entry : tests) {
        if (entry.name == test) return &entry;
    }
    return nullptr;
}

std::string AbTestDocument::GroupFor(const AbWeights& weights, int draw) {
    // Wider than the weights so that the sum can't overflow. With groups of 30 and 50, a draw of
    // 29 gives the first, 30 to 79 the second and 80 or more "NotIncluded".
    int64_t sum = 0;
    for (const auto& [group, weight] : weights) {
        sum += weight;
        if (sum > draw) return group;
    }
    return "NotIncluded";
}

}  // namespace sparvo
