#include "net/JsonFormat.h"

#include "platform/foundation/JsonBuilder.h"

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
    if (dictionary.is_object()) {
        // Its keys are already distinct: appended, not looked up one by one in the growing copy.
        auto& members = out.get_ref<Json::object_t&>();
        members.reserve(dictionary.size());
        for (auto it = dictionary.begin(); it != dictionary.end(); ++it) members.emplace_back(it.key(), changeType(it.value()));
        return out;
    }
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
// outside JSON has (nesting deeper than MaxDepth stops the parse before that level is built), in time
// bounded by the reply's size (foundation::JsonBuilder); a normalised reply gets "" for its nulls as
// they are read, so no second tree is ever made.
class ReplyBuilder : public foundation::JsonBuilder {
public:
    explicit ReplyBuilder(bool normalise) : normalise_(normalise) {}

    bool null() {
        if (!normalise_) return JsonBuilder::null();
        std::string empty;
        return JsonBuilder::string(empty);
    }
    bool string(std::string& v) {
        if (normalise_ && isNullText(v)) v.clear();
        return JsonBuilder::string(v);
    }

private:
    bool normalise_;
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
