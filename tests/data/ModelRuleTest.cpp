/*
 * Pins how JSON dictionaries become typed records. Two small records declare a field table each,
 * and the tests feed them JSON text through modelWithDict or modelsWithArray and then compare the
 * members. The table says which key fills which member, and the member's type decides the
 * conversion. UserModel takes the same road and also goes back through toDict. The tests share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/ModelRule.h"
#include "data/UserModel.h"

namespace {

// Small records of the kinds the shared records use, declared as any record is.
class PicRecord : public Model<PicRecord> {
public:
    std::string pic_path;
    std::int32_t pid = 0;
    Json param;
    static const ModelTable<PicRecord>& fields() {
        using M = PicRecord;
        // A function-local static is built on the first call, and later calls return the same
        // table. Each row pairs a JSON key with a pointer to the member it fills.
        static const ModelTable<M> table{{"pic_path", &M::pic_path}, {"pid", &M::pid}, {"param", &M::param}};
        return table;
    }
};

class MixedRecord : public Model<MixedRecord> {
public:
    std::string gid;
    std::string gamename;
    std::string gameid;
    std::int32_t game_type = 0;
    float rate = 0;
    // The optional keeps "no number came" apart from 0, which a plain double could not.
    std::optional<double> cellHeight;
    std::vector<Json> reply_list;
    std::vector<std::shared_ptr<PicRecord>> pic_list;
    std::string color;
    std::int32_t read = 0;
    static const ModelTable<MixedRecord>& fields() {
        using M = MixedRecord;
        // A third entry that is a text replaces the key to read, so gid is filled from "id". A
        // third entry that is a flag changes the treatment instead: ModelTrack lets hasKey tell
        // whether the key came, and ModelClientSide keeps a reply from filling the member.
        static const ModelTable<M> table{
            {"gid", &M::gid, "id"},
            {"gamename", &M::gamename},
            {"gameid", &M::gameid},
            {"game_type", &M::game_type},
            {"rate", &M::rate},
            {"cellHeight", &M::cellHeight},
            {"reply_list", &M::reply_list},
            {"pic_list", &M::pic_list},
            {"game_button_color", &M::color, ModelTrack},
            {"read", &M::read, ModelClientSide},
        };
        return table;
    }
};

// Dereferences the result without a check, so the text must be valid JSON.
Json parse(const char* text) { return *foundation::parseJson(text); }

}  // namespace

TEST(ModelRuleTest, NotADictionaryGivesAnEmptyRecord) {
    // Each value is valid JSON but not an object, among them the "" and "no_login" that replies
    // carry in place of data.
    for (const char* v : {R"("")", "null", "5", "[1,2]", "true", R"("no_login")"}) {
        auto r = MixedRecord::modelWithDict(parse(v));
        ASSERT_TRUE(r) << v;
        EXPECT_EQ(r->gid, "");
        EXPECT_EQ(r->game_type, 0);
        EXPECT_TRUE(r->pic_list.empty());
        EXPECT_FALSE(r->cellHeight);
    }
    auto u = UserModel::modelWithDict(Json(""));
    EXPECT_EQ(u->username, "");
    EXPECT_EQ(u->uid, 0);
    EXPECT_TRUE(u->labels.empty());
}

TEST(ModelRuleTest, KeyMapReadsOnlyTheMappedKey) {
    // The number 7 arrives in the text field as "7", and the key "gid" is ignored although a
    // member has that name.
    auto r = MixedRecord::modelWithDict(parse(R"({"id": 7, "gid": "ignored", "gamename": "仙侠"})"));
    EXPECT_EQ(r->gid, "7");
    EXPECT_EQ(r->gamename, "仙侠");
    auto p = PicRecord::modelWithDict(parse(R"({"id": 7, "pic_path": "a.jpg", "unknown": {"x": 1}})"));
    EXPECT_EQ(p->pic_path, "a.jpg");
}

TEST(ModelRuleTest, TextFieldConversions) {
    struct Case { const char* value; const char* text; };
    // A boolean becomes "1" or "0", a whole 12.0 loses its fraction while 4.5 keeps it, and null,
    // lists and objects give the empty text. The last row is 2^64 - 1, which would come out
    // changed if it passed through a double or a signed 64-bit integer.
    const Case cases[] = {
        {"1024", "1024"}, {"4.5", "4.5"}, {"true", "1"}, {"false", "0"}, {"12.0", "12"},
        {"-3", "-3"}, {R"("abc")", "abc"}, {"null", ""}, {"[1]", ""}, {R"({"a":1})", ""},
        {"18446744073709551615", "18446744073709551615"},
    };
    for (const auto& c : cases) {
        auto r = MixedRecord::modelWithDict(parse((std::string(R"({"gameid": )") + c.value + "}").c_str()));
        EXPECT_EQ(r->gameid, c.text) << c.value;
    }
}

TEST(ModelRuleTest, IntegerAndFloatFieldConversions) {
    struct Case { const char* value; std::int32_t i; float f; };
    const float big = std::numeric_limits<float>::max();
    // Each value goes into an int32 and a float. Numeric text counts as a number, blanks around it
    // included, but "12abc" gives 0. The integer is cut toward zero (-4.5 gives -4) and stops at
    // the ends of its range: 2147483648 is one too many and gives 2147483647.
    const Case cases[] = {
        {"3", 3, 3}, {R"("3")", 3, 3}, {"4.5", 4, 4.5f}, {R"("4.5")", 4, 4.5f}, {"-4.5", -4, -4.5f},
        {"-1", -1, -1}, {"true", 1, 1}, {R"("")", 0, 0}, {R"("abc")", 0, 0}, {R"("12abc")", 0, 0},
        {R"("0x10")", 0, 0}, {R"("inf")", 0, 0}, {R"("nan")", 0, 0}, {R"(" 7 ")", 7, 7},
        {"[3]", 0, 0}, {R"({"a":3})", 0, 0}, {"null", 0, 0},
        {"1e300", std::numeric_limits<std::int32_t>::max(), big},
        {"-1e300", std::numeric_limits<std::int32_t>::min(), -big},
        {R"("1e999")", std::numeric_limits<std::int32_t>::max(), big},
        {"9223372036854775807", std::numeric_limits<std::int32_t>::max(), 9223372036854775807.0f},
        {"18446744073709551615", std::numeric_limits<std::int32_t>::max(), 18446744073709551615.0f},
        {"-9223372036854775808", std::numeric_limits<std::int32_t>::min(), -9223372036854775808.0f},
        {"2147483648", std::numeric_limits<std::int32_t>::max(), 2147483648.0f},
    };
    for (const auto& c : cases) {
        std::string v = c.value;
        // The raw JSON text is pasted in twice, so both fields see the same value with the same
        // JSON type.
        auto r = MixedRecord::modelWithDict(parse(("{\"game_type\": " + v + ", \"rate\": " + v + "}").c_str()));
        EXPECT_EQ(r->game_type, c.i) << v;
        EXPECT_FLOAT_EQ(r->rate, c.f) << v;
    }
}

TEST(ModelRuleTest, ListsDictionariesAndNumbers) {
    auto r = MixedRecord::modelWithDict(parse(R"({
        "pic_list": [{"pic_path": "1.jpg", "pid": "5"}, "bare", {"pic_path": "2.jpg", "param": {"k": 1}}],
        "reply_list": [{"a": 1}, "x", 3],
        "cellHeight": 44.5})"));
    // A list of records drops the bare text, which leaves two, while a list of plain Json keeps
    // all three of its elements.
    ASSERT_EQ(r->pic_list.size(), 2u);
    EXPECT_EQ(r->pic_list[0]->pic_path, "1.jpg");
    EXPECT_EQ(r->pic_list[0]->pid, 5);
    EXPECT_EQ(r->pic_list[1]->pic_path, "2.jpg");
    EXPECT_EQ(r->pic_list[1]->param["k"], 1);
    EXPECT_EQ(r->reply_list.size(), 3u);
    EXPECT_EQ(r->cellHeight, 44.5);

    // A normalised null list is the empty text: the fields stay empty.
    auto e = MixedRecord::modelWithDict(parse(R"({"pic_list": "", "reply_list": "", "cellHeight": "3"})"));
    EXPECT_TRUE(e->pic_list.empty());
    EXPECT_TRUE(e->reply_list.empty());
    // Unlike rate, which reads numeric text, the optional number stays unset for the text "3".
    EXPECT_FALSE(e->cellHeight);
    auto p = PicRecord::modelWithDict(parse(R"({"param": [1]})"));
    EXPECT_TRUE(p->param.is_null());
}

TEST(ModelRuleTest, TrackedKeysAndClientSideFields) {
    auto with = MixedRecord::modelWithDict(parse(R"({"game_button_color": "", "read": 1})"));
    // Tracking looks at the key and not at the content: an empty text counts as present, a null as
    // absent.
    EXPECT_TRUE(with->hasKey("game_button_color"));
    EXPECT_EQ(with->read, 0);
    auto without = MixedRecord::modelWithDict(parse(R"({"game_button_color": null})"));
    EXPECT_FALSE(without->hasKey("game_button_color"));
}

TEST(ModelRuleTest, UserModelFillsFromAUserReplyAndRoundTrips) {
    auto u = UserModel::modelWithDict(parse(R"({
        "username": "wanjia01", "token": "t0k", "tgid": "3007", "uid": 42, "is_special": 1,
        "pingtaibi": 12.5, "intergral": 300, "labels": ["豪爽", "耐心"], "autologin": 1,
        "user_level": "5", "sign_rangking": 9, "mob": null})"));
    EXPECT_EQ(u->username, "wanjia01");
    EXPECT_EQ(u->tgid, 3007);
    EXPECT_EQ(u->uid, 42);
    EXPECT_EQ(u->pingtaibi, "12.5");
    EXPECT_EQ(u->intergral, "300");
    ASSERT_EQ(u->labels.size(), 2u);
    EXPECT_EQ(u->labels[1], "耐心");
    EXPECT_EQ(u->autologin, 0);  // client-side
    EXPECT_EQ(u->user_level, 5);
    EXPECT_EQ(u->sign_rangking, 9);
    EXPECT_EQ(u->mob, "");
    // What toDict writes must be in a form modelWithDict reads back, so a second pass has to give
    // the same dictionary.
    auto again = UserModel::modelWithDict(u->toDict());
    EXPECT_EQ(again->toDict(), u->toDict());
    // The number of table rows, which has to move with each field added to or removed from
    // UserModel.
    EXPECT_EQ(UserModel::fields().fields().size(), 31u);
}

TEST(ModelRuleTest, ModelsWithArrayKeepsOrderAndCount) {
    auto list = PicRecord::modelsWithArray(parse(R"([{"pic_path": "a"}, 3, {"pic_path": "b"}])"));
    // The 3 keeps its place as an empty record, so indexes match the source array. A list field
    // inside a record drops such elements instead.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->pic_path, "a");
    EXPECT_EQ(list[1]->pic_path, "");
    EXPECT_EQ(list[2]->pic_path, "b");
    EXPECT_TRUE(PicRecord::modelsWithArray(Json("")).empty());
}

// A list's records share one block: every record is its own, filled from its own element, in
// order, and any one record outlives the list and its block's other records.
TEST(ModelRuleTest, LongListsKeepEveryRecordApartAndAlive) {
    Json array = Json::array();
    const int n = 2500;
    for (int i = 0; i < n; ++i) {
        // Plain numbers at 3, 10, 17 and so on put empty records between filled ones through the
        // whole list.
        if (i % 7 == 3) {
            array.push_back(i);  // not a dictionary
            continue;
        }
        array.push_back(Json{{"id", std::to_string(i)}, {"pic_list", Json::array({Json{{"pic_path", std::to_string(i)}}, 5})}});
    }
    // Declared outside the inner scope, so these two pointers are what remains once the list is
    // gone.
    std::shared_ptr<MixedRecord> kept;
    std::shared_ptr<PicRecord> keptPicture;
    {
        auto list = MixedRecord::modelsWithArray(array);
        ASSERT_EQ(list.size(), std::size_t(n));
        for (int i = 0; i < n; ++i) {
            if (i % 7 == 3) {
                EXPECT_EQ(list[i]->gid, "") << i;
                EXPECT_TRUE(list[i]->pic_list.empty()) << i;
                continue;
            }
            ASSERT_EQ(list[i]->gid, std::to_string(i));
            ASSERT_EQ(list[i]->pic_list.size(), 1u) << i;  // the 5 is dropped
            EXPECT_EQ(list[i]->pic_list[0]->pic_path, std::to_string(i));
        }
        list[5]->gid = "changed";
        EXPECT_EQ(list[4]->gid, "4");
        EXPECT_EQ(list[6]->gid, "6");
        // Index 2498 leaves remainder 6 when divided by 7, so this is a filled record.
        kept = list[n - 2];
        keptPicture = list[1]->pic_list[0];
    }
    EXPECT_EQ(kept->gid, std::to_string(n - 2));
    EXPECT_EQ(keptPicture->pic_path, "1");
}
