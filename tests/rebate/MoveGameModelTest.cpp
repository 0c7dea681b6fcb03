/*
 * Turns small JSON texts into models and reads the fields back, with no screen or server involved.
 * One test follows values from their keys into the fields, including numbers sent for texts and
 * the reverse. The other sends missing, null and wrongly typed values, which must end as empty
 * texts or zeros.
 */
#include <gtest/gtest.h>

#include "rebate/MoveGameModel.h"

namespace {
// The result is dereferenced unchecked, so the text must be valid JSON.
Json parse(const char* text) { return *foundation::parseJson(text); }
}  // namespace

TEST(MoveGameModelTest, FieldsFromTheirOwnKeysAndNoneForId) {
    // Adding or removing a model field means changing this count.
    EXPECT_EQ(MoveGameModel::fields().fields().size(), 20u);
    // Types are converted on the way in: the number 3.8 becomes the text "3.8", and the text "2"
    // becomes the integer 2.
    auto m = MoveGameModel::modelWithDict(parse(R"({"id": "999", "index_id": "31", "gamename": "星河", "discount": 3.8,
        "c1": 600, "game_type": "2", "endtime": 1765000000, "reward_content": "礼包", "rewark_able": 1})"));
    EXPECT_EQ(m->index_id, "31");
    EXPECT_EQ(m->gamename, "星河");
    EXPECT_EQ(m->discount, "3.8");
    EXPECT_EQ(m->c1, "600");
    EXPECT_EQ(m->game_type, 2);
    EXPECT_EQ(m->endtime, "1765000000");
    EXPECT_EQ(m->rewark_able, 1);
    // The row's "id" lands in no field.
    EXPECT_EQ(m->toDict().dump().find("999"), std::string::npos);
}

TEST(MoveGameModelTest, AbsentOrNullValuesAreEmptyOrZero) {
    struct Case {
        const char* reply;
        std::int32_t rewarkAble, hideDiscount, gameType;
        const char* c2More;
        const char* exMore;
    };
    const Case cases[] = {
        {R"({})", 0, 0, 0, "", ""},
        {R"({"rewark_able": null, "hide_discount_label": null, "game_type": null, "c2_more": null, "ex_more": null})",
         0, 0, 0, "", ""},
        {R"({"rewark_able": "1", "hide_discount_label": 1, "game_type": 3, "c2_more": "+5", "ex_more": "VIP3"})", 1, 1,
         3, "+5", "VIP3"},
        {R"({"rewark_able": "yes", "hide_discount_label": [], "game_type": {}, "c2_more": [], "ex_more": {}})", 0, 0,
         0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        auto m = MoveGameModel::modelWithDict(parse(c.reply));
        EXPECT_EQ(m->rewark_able, c.rewarkAble);
        EXPECT_EQ(m->hide_discount_label, c.hideDiscount);
        EXPECT_EQ(m->game_type, c.gameType);
        EXPECT_EQ(m->c2_more, c.c2More);
        EXPECT_EQ(m->ex_more, c.exMore);
    }
    // Replies that are not objects give the same model as a default one.
    for (const char* v : {"null", R"("no_login")", "[1]", "7"}) {
        EXPECT_EQ(MoveGameModel::modelWithDict(parse(v))->toDict(), std::make_shared<MoveGameModel>()->toDict()) << v;
    }
}
