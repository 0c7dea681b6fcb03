#include "net/JsonFormat.h"

#include <utility>
#include <vector>

Json JsonFormat::nullToString() { return Json(""); }

Json JsonFormat::stringToString(const Json& text) {
    if (text.is_string()) {
        const auto& s = text.get_ref<const std::string&>();
        if (s == "(null)" || s == "<null>") return nullToString();
    }
    return text;
}

Json JsonFormat::nullDic(const Json& dictionary) {
    Json out = Json::object();
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) out[it.key()] = changeType(it.value());
    return out;
}

Json JsonFormat::nullArr(const Json& array) {
    Json out = Json::array();
    out.get_ref<Json::array_t&>().reserve(array.size());
    for (const auto& e : array) out.push_back(changeType(e));
    return out;
}

Json JsonFormat::changeType(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: return nullDic(value);
        case Json::value_t::array: return nullArr(value);
        case Json::value_t::string: return stringToString(value);
        case Json::value_t::null: return nullToString();
        default: return value;
    }
}

namespace {

bool isNullText(const std::string& s) { return s == "(null)" || s == "<null>"; }

// Builds the reply's one tree straight from nlohmann's parser events, behind the depth limit every
// outside JSON has (nesting deeper than MaxDepth stops the parse before that level is built); a
// normalised reply gets "" for its nulls as they are read, so no second tree is ever made.
class ReplyBuilder {
public:
    explicit ReplyBuilder(bool normalise) : normalise_(normalise) {}

    bool null() { return put(normalise_ ? Json("") : Json()); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return put(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return put(Json(v)); }
    bool string(std::string& v) {
        if (normalise_ && isNullText(v)) v.clear();
        return put(Json(std::move(v)));
    }
    bool binary(Json::binary_t& v) { return put(Json(std::move(v))); }
    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool key(std::string& k) {
        auto& members = stack_.back()->get_ref<Json::object_t&>();
        // Replies' dictionaries mostly have a handful to a dozen members: fewer regrowths.
        if (members.empty()) members.reserve(8);
        // A repeated key keeps its place and takes the later value, as in the plain parse.
        slot_ = &members.emplace(std::move(k), Json()).first->second;
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    Json root;

private:
    Json* place(Json&& v) {
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            auto& items = parent.get_ref<Json::array_t&>();
            items.push_back(std::move(v));
            return &items.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    bool put(Json&& v) {
        place(std::move(v));
        return true;
    }
    bool open(Json::value_t type) {
        stack_.push_back(place(Json(type)));
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    bool normalise_;
    std::vector<Json*> stack_;
    Json* slot_ = nullptr;
};

}  // namespace

std::optional<Json> JsonFormat::parseReply(std::string_view body, bool normalise) {
    ReplyBuilder builder(normalise);
    foundation::JsonRefusal why;
    if (!foundation::parseJsonWith(body, builder, why)) return std::nullopt;
    return std::move(builder.root);
}

void JsonFormat::normalise(Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            for (auto& member : value.items()) normalise(member.value());
            break;
        case Json::value_t::array:
            for (auto& e : value) normalise(e);
            break;
        case Json::value_t::string:
            if (isNullText(value.get_ref<const std::string&>())) value = "";
            break;
        case Json::value_t::null: value = ""; break;
        default: break;
    }
}
