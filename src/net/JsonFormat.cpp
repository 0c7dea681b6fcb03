#include "net/JsonFormat.h"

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

std::optional<Json> JsonFormat::parseReply(std::string_view body) { return foundation::parseJson(body); }
