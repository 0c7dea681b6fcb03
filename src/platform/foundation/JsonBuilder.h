#pragma once
// Builds a Json value from nlohmann's SAX events in time bounded by the text's size. The ordered
// object type finds a key by walking its members, so building an object of n keys through it takes n²
// steps (a push of 200,000 keys took most of a minute), and its members (const keys) are copied, whole
// subtrees included, each time it grows. Here an object's members are gathered in a list of their own
// while it is read, an object of more than a few keys keeps a sorted index of its keys, and the object
// is made once, at its end, by moving the members in. A repeated key keeps its first place and takes
// its last value, as nlohmann's own parse does.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"

namespace foundation {

class JsonBuilder {
public:
    JsonBuilder();
    ~JsonBuilder();
    JsonBuilder(const JsonBuilder&) = delete;
    JsonBuilder& operator=(const JsonBuilder&) = delete;

    bool null() { return put(Json()); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return put(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return put(Json(v)); }
    bool string(std::string& v) { return put(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return put(Json(std::move(v))); }
    bool key(std::string& k);
    bool start_object(std::size_t);
    bool end_object() { return close(); }
    bool start_array(std::size_t);
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    // The value read (whole once the parse succeeded; the top value is built in place).
    Json root;

private:
    struct KeyIndex;
    using Members = std::vector<std::pair<std::string, Json>>;
    struct Open {
        Json* value;                     // where the container goes
        Members members;                 // an object's members so far
        std::unique_ptr<KeyIndex> keys;  // only once the object has grown past a few keys
        explicit Open(Json* v);
        ~Open();
    };
    Json* place(Json&& v);
    bool put(Json&& v) {
        place(std::move(v));
        return true;
    }
    bool close();

    std::deque<Open> stack_;  // a deque: an open object's members never move while it is read
    Json* slot_ = nullptr;    // the member the next value goes to
};

}  // namespace foundation
