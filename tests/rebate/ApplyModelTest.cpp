/*
 * Checks how a rebate record is read from a server reply. Each test parses a JSON literal, passes
 * it to ApplyModel::modelWithDict and compares the resulting fields, so no fixture, network or
 * screen is involved. Amounts stay text, integers are accepted as text or number, and a key that
 * came empty is kept apart from one that never came.
 */
#include <gtest/gtest.h>

#include "rebate/ApplyModel.h"

namespace {
// The parse result is dereferenced unchecked, so the literal must be valid JSON.
Json parse(const char* text) { return *foundation::parseJson(text); }
}  // namespace

TEST(ApplyModelTest, FieldsAndKeyMaps) {
    EXPECT_EQ(ApplyModel::fields().fields().size(), 34u);
    // "id" fills aid and "typename" fills typeName; the keys spelled like the fields carry "no" to
    // prove they are ignored.
    auto m = ApplyModel::modelWithDict(parse(R"({"id": 17, "typename": "x", "aid": "no", "typeName": "no",
                                                 "gamename": "仙侠", "usable_total": 12.5, "apply_id": "A9"})"));
    EXPECT_EQ(m->aid, "17");
    EXPECT_EQ(m->typeName, "x");
    EXPECT_EQ(m->gamename, "仙侠");
    EXPECT_EQ(m->usable_total, "12.5");  // the server's amount as text, never a float of ours
    EXPECT_EQ(m->apply_id, "A9");
}

TEST(ApplyModelTest, IntegersFromTextOrNumber) {
    struct Case {
        const char* reply;
        std::int32_t status, restTime, gameType;
    };
    // Unreadable text, empty text, an array, null and a missing key all read as 0, while "-2"
    // keeps its sign.
    const Case cases[] = {
        {R"({"status": "10", "rest_time": 90, "game_type": "1"})", 10, 90, 1},
        {R"({"status": 10, "rest_time": "345600", "game_type": 3})", 10, 345600, 3},
        {R"({"status": "-2", "rest_time": "soon"})", -2, 0, 0},
        {R"({"status": -1, "rest_time": ""})", -1, 0, 0},
        {R"({"status": [], "rest_time": null})", 0, 0, 0},
        {R"({})", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        auto m = ApplyModel::modelWithDict(parse(c.reply));
        EXPECT_EQ(m->status, c.status);
        EXPECT_EQ(m->rest_time, c.restTime);
        EXPECT_EQ(m->game_type, c.gameType);
    }
}

TEST(ApplyModelTest, RoleIdCaptionRemembersWhetherTheKeyCame) {
    auto absent = ApplyModel::modelWithDict(parse(R"({"gamename": "a"})"));
    EXPECT_FALSE(absent->hasKey("fl_jiaoseid"));
    EXPECT_EQ(absent->fl_jiaoseid, "");
    auto empty = ApplyModel::modelWithDict(parse(R"({"fl_jiaoseid": ""})"));
    EXPECT_TRUE(empty->hasKey("fl_jiaoseid"));
    EXPECT_EQ(empty->fl_jiaoseid, "");
    auto caption = ApplyModel::modelWithDict(parse(R"({"fl_jiaoseid": "角色ID"})"));
    EXPECT_TRUE(caption->hasKey("fl_jiaoseid"));
    EXPECT_EQ(caption->fl_jiaoseid, "角色ID");
}

TEST(ApplyModelTest, NotADictionaryGivesAnEmptyRecord) {
    for (const char* v : {R"("")", "null", "[{\"id\":1}]", R"("no_login")", "3"}) {
        auto m = ApplyModel::modelWithDict(parse(v));
        ASSERT_TRUE(m);
        // Compared with a default-constructed record, so fields added later are covered through
        // toDict.
        EXPECT_EQ(m->toDict(), std::make_shared<ApplyModel>()->toDict()) << v;
        EXPECT_FALSE(m->hasKey("fl_jiaoseid"));
    }
}
