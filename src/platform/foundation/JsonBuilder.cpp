#include "platform/foundation/JsonBuilder.h"

#include <set>
#include <string_view>

namespace foundation {

namespace {
// Up to this many keys a walk over the members is cheaper than keeping an index.
constexpr std::size_t kWalkedKeys = 16;
}  // namespace

// The keys of one object as positions among its members, ordered by key text. Ordered rather than
// hashed: a text of keys chosen to collide cannot make it slow.
struct JsonBuilder::KeyIndex {
    struct ByKey {
        const Members* members;
        std::string_view at(std::size_t i) const { return (*members)[i].first; }
        bool operator()(std::size_t a, std::size_t b) const { return at(a) < at(b); }
    };
    std::set<std::size_t, ByKey> positions;

    explicit KeyIndex(const Members& members) : positions(ByKey{&members}) {
        for (std::size_t i = 0; i < members.size(); ++i) positions.insert(i);
    }
};

JsonBuilder::Open::Open(Json* v) : value(v) {}
JsonBuilder::Open::~Open() = default;

JsonBuilder::JsonBuilder() = default;
JsonBuilder::~JsonBuilder() = default;

bool JsonBuilder::key(std::string& k) {
    Open& open = stack_.back();
    Members& members = open.members;
    if (!open.keys) {
        for (auto& member : members) {
            if (member.first == k) {
                slot_ = &member.second;
                return true;
            }
        }
        // Most objects have a handful to a dozen members: fewer regrowths.
        if (members.empty()) members.reserve(8);
        members.emplace_back(std::move(k), Json());
        slot_ = &members.back().second;
        if (members.size() > kWalkedKeys) open.keys = std::make_unique<KeyIndex>(members);
        return true;
    }
    // Appended first so the index can compare it; a key seen before gives its place back.
    members.emplace_back(std::move(k), Json());
    auto [at, fresh] = open.keys->positions.insert(members.size() - 1);
    if (!fresh) {
        members.pop_back();
        slot_ = &members[*at].second;
    } else {
        slot_ = &members.back().second;
    }
    return true;
}

bool JsonBuilder::start_object(std::size_t) {
    stack_.emplace_back(place(Json(Json::value_t::object)));
    return true;
}

bool JsonBuilder::start_array(std::size_t) {
    stack_.emplace_back(place(Json(Json::value_t::array)));
    return true;
}

bool JsonBuilder::close() {
    Open& open = stack_.back();
    if (open.value->is_object() && !open.members.empty()) {
        // Sized once, so the members (whose keys are const, hence copied on a regrowth) never move.
        auto& object = open.value->get_ref<Json::object_t&>();
        object.reserve(open.members.size());
        for (auto& [k, v] : open.members) object.emplace_back(std::move(k), std::move(v));
    }
    stack_.pop_back();
    return true;
}

Json* JsonBuilder::place(Json&& v) {
    if (stack_.empty()) {
        root = std::move(v);
        return &root;
    }
    Open& parent = stack_.back();
    if (parent.value->is_array()) {
        auto& items = parent.value->get_ref<Json::array_t&>();
        items.push_back(std::move(v));
        return &items.back();
    }
    // A member's value: its place holds while the value is read, since only key() adds members.
    *slot_ = std::move(v);
    return slot_;
}

}  // namespace foundation
