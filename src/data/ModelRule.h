#pragma once
// The model rule: every record of the app is filled from a reply dictionary by one table per class.
//
// Declaring a record:
//
//     class GiftModel : public Model<GiftModel> {
//     public:
//         std::string gid;                                  // text
//         std::int32_t card_type = 0;                       // integer
//         float comment_income_total = 0;                   // float
//         std::vector<Json> labels;                         // list, elements as the reply gives them
//         std::vector<std::shared_ptr<ImageModel>> pic_list;  // list of records (element class)
//         Json param;                                       // dictionary (null until the reply gives one)
//         std::optional<double> cellHeight;                 // number
//         static const ModelTable<GiftModel>& fields();
//     };
//
//     const ModelTable<GiftModel>& GiftModel::fields() {
//         using M = GiftModel;
//         static const ModelTable<M> table{
//             {"gid", &M::gid, "id"},                 // key map: taken from the reply key "id" only
//             {"card_type", &M::card_type},
//             {"pic_list", &M::pic_list},             // element class follows from the member's type
//             {"game_button_color", &M::color, ModelTrack},   // remembers whether the key came
//             {"cellHeight", &M::cellHeight, ModelClientSide}, // never taken from a reply
//         };
//         return table;
//     }
//
// The member's C++ type chooses the conversion. `GiftModel::modelWithDict(v)` returns a new
// shared record: a value that is not a dictionary gives an empty record; for each reply key that
// names a field (by its key map, else its own name), a null leaves the field empty and the value is
// converted:
//   text     a text is kept; a number becomes its decimal text (12 -> "12", 4.5 -> "4.5",
//            true -> "1", whole doubles without ".0").
//   integer  a number is taken, truncated toward zero and clamped to 32 bits; a text that is wholly
//            a decimal number is read as that number ("4.5" -> 4); anything else leaves 0.
//   float    as integer, without truncation (clamped to the float range).
//   list     an array is kept; with an element class each dictionary element becomes a record of
//            that class by this rule and other elements are dropped.
//   dictionary / number: a value of that kind is kept.
// A value of another kind than the field's leaves the field empty. Keys that name no field are
// ignored. Tracked fields answer hasKey(name) with whether the reply carried the key (not null).
// Nothing here throws or reports: bad input ends in an empty or partly filled record.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"

enum ModelFieldOption : unsigned {
    ModelTrack = 1,       // remember whether the reply carried the key
    ModelClientSide = 2,  // kept by the client only, never filled from a reply
};

// The conversions of the rule, usable on their own.
class ModelRule {
public:
    // A text that is wholly a decimal number (blanks around allowed, optional sign, fraction and
    // exponent), or nullopt.
    static std::optional<double> parseNumber(std::string_view text);
    // nullopt when the value gives no number for an integer or float field.
    static std::optional<std::int32_t> toInt32(const Json& v);
    static std::optional<float> toFloat(const Json& v);
    // nullopt when the value gives no text.
    static std::optional<std::string> toText(const Json& v);
};

template <class R>
class Model;

template <class R>
struct ModelField {
    std::string_view name;
    std::string_view key;
    unsigned options = 0;
    std::function<void(R&, const Json&)> fill;
    std::function<Json(const R&)> dump;

    template <class T>
    ModelField(std::string_view fieldName, T R::*member, std::string_view replyKey, unsigned opts = 0)
        : name(fieldName), key(replyKey.empty() ? fieldName : replyKey), options(opts) {
        bind(member);
    }
    template <class T>
    ModelField(std::string_view fieldName, T R::*member, unsigned opts = 0)
        : ModelField(fieldName, member, std::string_view{}, opts) {}
    template <class T>
    ModelField(std::string_view fieldName, T R::*member, const char* replyKey, unsigned opts = 0)
        : ModelField(fieldName, member, std::string_view(replyKey), opts) {}

private:
    template <class T>
    struct IsRecordList : std::false_type {};
    template <class E>
    struct IsRecordList<std::vector<std::shared_ptr<E>>> : std::true_type {
        using Element = E;
    };

    template <class T>
    void bind(T R::*m) {
        if constexpr (std::is_same_v<T, std::string>) {
            fill = [m](R& r, const Json& v) {
                if (auto t = ModelRule::toText(v)) r.*m = std::move(*t);
            };
            dump = [m](const R& r) { return Json(r.*m); };
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            fill = [m](R& r, const Json& v) {
                if (auto n = ModelRule::toInt32(v)) r.*m = *n;
            };
            dump = [m](const R& r) { return Json(r.*m); };
        } else if constexpr (std::is_same_v<T, float>) {
            fill = [m](R& r, const Json& v) {
                if (auto n = ModelRule::toFloat(v)) r.*m = *n;
            };
            dump = [m](const R& r) { return Json(static_cast<double>(r.*m)); };
        } else if constexpr (std::is_same_v<T, std::optional<double>>) {
            fill = [m](R& r, const Json& v) {
                if (v.is_number() || v.is_boolean()) r.*m = foundation::toDouble(v);
            };
            dump = [m](const R& r) { return (r.*m) ? Json(*(r.*m)) : Json(); };
        } else if constexpr (std::is_same_v<T, std::vector<Json>>) {
            fill = [m](R& r, const Json& v) {
                if (!v.is_array()) return;
                (r.*m).assign(v.begin(), v.end());
            };
            dump = [m](const R& r) {
                Json a = Json::array();
                for (const auto& e : r.*m) a.push_back(e);
                return a;
            };
        } else if constexpr (std::is_same_v<T, Json>) {
            // A dictionary field.
            fill = [m](R& r, const Json& v) {
                if (v.is_object()) r.*m = v;
            };
            dump = [m](const R& r) { return r.*m; };
        } else if constexpr (IsRecordList<T>::value) {
            using E = typename IsRecordList<T>::Element;
            fill = [m](R& r, const Json& v) {
                auto made = E::recordsOf(v, true);
                (r.*m).insert((r.*m).end(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
            };
            dump = [m](const R& r) {
                Json a = Json::array();
                for (const auto& e : r.*m) {
                    if (e) a.push_back(e->toDict());
                }
                return a;
            };
        } else {
            static_assert(sizeof(T) == 0, "a model field is a text, int32, float, optional<double>, "
                                          "vector<Json>, Json dictionary or vector<shared_ptr<Record>>");
        }
    }
};

template <class R>
class ModelTable {
public:
    ModelTable(std::initializer_list<ModelField<R>> fields) : fields_(fields) {
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (!(fields_[i].options & ModelClientSide)) byKey_[fields_[i].key].push_back(i);
        }
    }

    const std::vector<ModelField<R>>& fields() const { return fields_; }

    const ModelField<R>* field(std::string_view name) const {
        for (const auto& f : fields_) {
            if (f.name == name) return &f;
        }
        return nullptr;
    }

    // Fills r from v by the rule; r is expected fresh (every field empty).
    void fill(R& r, const Json& v) const {
        if (!v.is_object()) return;
        // One pass over the reply's keys: replies are often much larger than the table.
        for (auto it = v.begin(); it != v.end(); ++it) {
            auto found = byKey_.find(std::string_view(it.key()));
            if (found == byKey_.end() || it.value().is_null()) continue;
            for (std::size_t i : found->second) {
                const auto& f = fields_[i];
                f.fill(r, it.value());
                if (f.options & ModelTrack) r.markPresent(f.name);
            }
        }
    }

    // The record as a dictionary under the reply keys (client-side fields under their names).
    Json dump(const R& r) const {
        Json d = Json::object();
        for (const auto& f : fields_) d[std::string(f.key)] = f.dump(r);
        return d;
    }

private:
    std::vector<ModelField<R>> fields_;
    std::unordered_map<std::string_view, std::vector<std::size_t>> byKey_;
};

// Base of every record: the constructors of the rule and the tracked keys. R declares
// `static const ModelTable<R>& fields();`.
template <class R>
class Model {
public:
    static std::shared_ptr<R> modelWithDict(const Json& value) {
        auto record = std::make_shared<R>();
        R::fields().fill(*record, value);
        return record;
    }
    // One record per element of an array, in order (an element that is not a dictionary gives an
    // empty record); anything but an array gives no records.
    static std::vector<std::shared_ptr<R>> modelsWithArray(const Json& value) { return recordsOf(value, false); }

    // The records of an array's elements (objectsOnly: other elements are dropped, else each gives an
    // empty record). A record of some hundred fields is a few kilobytes, and one allocation each was
    // most of the time of reading a long list: an array's records share one block (up to 16 MiB, then
    // another), each record a pointer sharing it. A block lives as long as any of its records. Freeing
    // a large mapped block also raises glibc's own mmap and trim thresholds (unless fixed, as the
    // headless runner fixes them), so the next long list reuses heap instead of faulting in pages.
    static std::vector<std::shared_ptr<R>> recordsOf(const Json& array, bool objectsOnly) {
        std::vector<std::shared_ptr<R>> list;
        if (!array.is_array()) return list;
        std::size_t want = 0;
        for (const auto& e : array) want += !objectsOnly || e.is_object();
        list.reserve(want);
        constexpr std::size_t perBlock = sizeof(R) >= kBlockBytes ? 1 : kBlockBytes / sizeof(R);
        std::shared_ptr<R[]> block;
        std::size_t used = 0, size = 0;
        for (const auto& e : array) {
            if (objectsOnly && !e.is_object()) continue;
            if (used == size) {
                size = std::min(perBlock, want - list.size());
                block = std::make_shared<R[]>(size);
                used = 0;
            }
            R& record = block[used++];
            R::fields().fill(record, e);
            list.emplace_back(block, &record);
        }
        return list;
    }

    Json toDict() const { return R::fields().dump(static_cast<const R&>(*this)); }

    // For fields declared with ModelTrack: whether the reply carried the key.
    bool hasKey(std::string_view fieldName) const {
        for (auto n : present_) {
            if (n == fieldName) return true;
        }
        return false;
    }
    void markPresent(std::string_view fieldName) {
        if (!hasKey(fieldName)) present_.push_back(fieldName);
    }

private:
    static constexpr std::size_t kBlockBytes = 16 * 1024 * 1024;
    std::vector<std::string_view> present_;  // names from the static table
};
