#include "platform/codec/Json.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace sparvo {

namespace {

// Builds the value from the parser's events as the library's own builder does, and stops the
// parse at the first array or object that would open past kMaxDepth. The parse itself keeps no
// recursion, so the text is read once, in linear time, whatever it holds.
template <typename J>
class DepthLimitedBuilder {
public:
    using number_integer_t = typename J::number_integer_t;
    using number_unsigned_t = typename J::number_unsigned_t;
    using number_float_t = typename J::number_float_t;
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    DepthLimitedBuilder(J& root, const JsonText::KeyVisitor& onKey, const JsonText::TextTaker* take)
        : root_(root), onKey_(onKey), take_(take) {}

    const std::string& Error() const { return error_; }

    bool null() { return Place(nullptr); }
    bool boolean(bool value) { return Place(value); }
    bool number_integer(number_integer_t value) { return Place(value); }
    bool number_unsigned(number_unsigned_t value) { return Place(value); }
    bool number_float(number_float_t value, const string_t&) { return Place(value); }
    bool string(string_t& value) {
        if constexpr (std::is_same_v<J, Json>) {
            if (take_ && *take_ && !open_.empty() && open_.back()->is_object() &&
                (*take_)(open_.size(), key_, value, *open_.back()))
                return true;
        }
        return Place(value);  // a copy: the lexer keeps its buffer
    }
    bool binary(binary_t& value) { return Place(J::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(J::value_t::object); }
    bool key(string_t& name) {
        if (onKey_) onKey_(open_.size(), name);
        key_ = name;  // the member is made with its value, unless the value is taken
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(J::value_t::array); }
    bool end_array() { return Close(); }

    template <typename Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        error_ = e.what();
        return false;
    }

private:
    template <typename V>
    bool Place(V&& value) {
        Put(std::forward<V>(value));
        return true;
    }

    template <typename V>
    J* Put(V&& value) {
        if (open_.empty()) {
            root_ = J(std::forward<V>(value));
            return &root_;
        }
        J& container = *open_.back();
        if (container.is_array()) return &container.emplace_back(std::forward<V>(value));
        J& member = container[key_];
        member = J(std::forward<V>(value));
        return &member;
    }

    bool Open(typename J::value_t type) {
        if (open_.size() >= JsonText::kMaxDepth) {
            error_ = "arrays and objects nest deeper than " + std::to_string(JsonText::kMaxDepth) +
                     " levels";
            return false;
        }
        open_.push_back(Put(type));
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    J& root_;
    const JsonText::KeyVisitor& onKey_;
    const JsonText::TextTaker* take_;
    std::vector<J*> open_;  // the arrays and objects being filled, innermost last
    std::string key_;       // the key of the object member whose value comes next
    std::string error_;
};

template <typename J>
std::optional<J> ParseAs(std::string_view text, std::string* error,
                         const JsonText::KeyVisitor& onKey,
                         const JsonText::TextTaker* take = nullptr) {
    J root;
    DepthLimitedBuilder<J> builder(root, onKey, take);
    if (J::sax_parse(text.begin(), text.end(), &builder)) return root;
    if (error) *error = builder.Error();
    return std::nullopt;
}

}  // namespace

std::optional<Json> JsonText::Parse(std::string_view text, std::string* error,
                                    const KeyVisitor& onKey, const TextTaker& take) {
    return ParseAs<Json>(text, error, onKey, &take);
}

std::optional<OrderedJson> JsonText::ParseOrdered(std::string_view text, std::string* error) {
    return ParseAs<OrderedJson>(text, error, nullptr);
}

std::string JsonText::Write(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string JsonText::Write(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace sparvo
