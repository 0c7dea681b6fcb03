/*
 * Checks how JSON replies become typed records: which key feeds which field, how values of the
 * wrong type are converted, and which display choices follow from the fields. Tests parse a
 * literal, pass it to a record's modelWithDict() and compare the members, or compare toDict() with
 * that of a record built from nothing. Most rules are written as tables of reply and expected
 * result, run in one loop. No state is shared between the tests, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "data/ActModel.h"
#include "data/CardModel.h"
#include "data/CommentModel.h"
#include "data/DiscountMark.h"
#include "data/GameModel.h"
#include "data/GiftModel.h"
#include "data/GoodsModel.h"
#include "data/ImageModel.h"
#include "data/MsgModel.h"
#include "data/OrderModel.h"

namespace {

// The result is dereferenced without a check, so the text has to be valid JSON, as the literals in
// these tests are.
Json parse(const char* text) { return *foundation::parseJson(text); }

// Every field of a record at its empty value, whatever it was built from.
template <class R>
void expectEmpty(const Json& from) {
    // Even an input that is no dictionary must give a record and not null. It is compared with a
    // default-built one, so fields added later are covered without a change here.
    auto r = R::modelWithDict(from);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->toDict(), std::make_shared<R>()->toDict()) << foundation::dumpJson(from);
}

// Counts the entries in the record's field table. Adding or removing a field means changing the
// expected number in the tests too.
template <class R>
std::size_t fieldCount() {
    return R::fields().fields().size();
}

}  // namespace

TEST(ModelRecordsTest, EveryRecordHasItsFields) {
    EXPECT_EQ(fieldCount<CommentModel>(), 36u);
    EXPECT_EQ(fieldCount<GiftModel>(), 21u);
    EXPECT_EQ(fieldCount<CardModel>(), 17u);
    EXPECT_EQ(fieldCount<ImageModel>(), 9u);
    EXPECT_EQ(fieldCount<OrderModel>(), 17u);
    EXPECT_EQ(fieldCount<ActModel>(), 15u);
    EXPECT_EQ(fieldCount<MsgModel>(), 17u);
    EXPECT_EQ(fieldCount<GameModel>(), 90u);
    // The key maps.
    EXPECT_EQ(GameModel::fields().field("allId")->key, "id");
    EXPECT_EQ(GameModel::fields().field("allDes")->key, "description");
    EXPECT_EQ(GiftModel::fields().field("gid")->key, "id");
    EXPECT_EQ(ActModel::fields().field("aid")->key, "id");
    EXPECT_EQ(OrderModel::fields().field("typeName")->key, "typename");
    // The first and the last entry pin the order of the table, which the count alone would not
    // show.
    EXPECT_EQ(GameModel::fields().fields().front().name, "gameicon");
    EXPECT_EQ(GameModel::fields().fields().back().name, "tp_type");
}

TEST(ModelRecordsTest, AnythingButADictionaryGivesEmptyRecords) {
    // The array holds a valid dictionary with a gameid, yet it must not be unpacked: just a
    // dictionary at the top level fills fields.
    for (const char* v : {R"("")", "null", "7", "[{\"gameid\":\"1\"}]", "false", R"("no_login")"}) {
        Json j = parse(v);
        expectEmpty<CommentModel>(j);
        expectEmpty<GiftModel>(j);
        expectEmpty<CardModel>(j);
        expectEmpty<ImageModel>(j);
        expectEmpty<OrderModel>(j);
        expectEmpty<ActModel>(j);
        expectEmpty<MsgModel>(j);
        expectEmpty<GameModel>(j);
    }
}

TEST(ModelRecordsTest, KeyMapsReadOnlyTheirMappedKey) {
    // The reply holds both the mapped keys and the fields' own names. "gid" and "aid" carry the
    // decoys "x" and "no", which would show up if a record read its field name instead of "id".
    Json d = parse(R"({"id": 7, "gamename": "三国", "gid": "x", "description": "d", "gameid": 1024,
                       "typename": "充值", "aid": "no"})");
    auto gift = GiftModel::modelWithDict(d);
    // The number 7 arrives as the text "7", because ids are text fields.
    EXPECT_EQ(gift->gid, "7");
    EXPECT_EQ(gift->gamename, "三国");
    EXPECT_EQ(gift->gameid, "1024");
    auto card = CardModel::modelWithDict(d);
    EXPECT_EQ(card->gameid, "1024");
    // CardModel has no mapping from "id", so an id alone leaves its gameid empty instead of
    // filling in for it.
    EXPECT_EQ(CardModel::modelWithDict(parse(R"({"id": 7})"))->gameid, "");
    auto game = GameModel::modelWithDict(d);
    EXPECT_EQ(game->allId, "7");
    EXPECT_EQ(game->allDes, "d");
    EXPECT_EQ(game->gameid, "1024");
    EXPECT_EQ(GameModel::modelWithDict(parse(R"({"id": "5"})"))->gameid, "");
    EXPECT_EQ(ActModel::modelWithDict(d)->aid, "7");
    auto order = OrderModel::modelWithDict(d);
    EXPECT_EQ(order->typeName, "充值");
    // OrderModel has no field for "id", and a key without a field is dropped, not carried along
    // into toDict().
    EXPECT_EQ(order->toDict().count("id"), 0u);
}

TEST(ModelRecordsTest, ConversionsOverTheSharedFields) {
    // One reply and what it must turn into for each target type: two integers, a text and a float.
    struct Case {
        const char* reply;
        std::int32_t gameType;   // in every record that has the field
        std::int32_t status;     // CardModel
        const char* likeCount;   // CommentModel text
        float income;            // CommentModel float
    };
    // Numbers and numeric text are interchangeable, and 2.9 is cut to 2, not rounded. Text that is
    // no number gives 0, true becomes the text "1", and arrays, dictionaries and null give 0 or an
    // empty text.
    const Case cases[] = {
        {R"({"game_type": "3", "status": -1, "like_count": 12, "comment_income_total": "4.5"})", 3, -1, "12", 4.5f},
        {R"({"game_type": 2.9, "status": "10", "like_count": 4.5, "comment_income_total": 2})", 2, 10, "4.5", 2.0f},
        {R"({"game_type": "x", "status": "", "like_count": true, "comment_income_total": "a"})", 0, 0, "1", 0.0f},
        {R"({"game_type": [], "status": {}, "like_count": [], "comment_income_total": null})", 0, 0, "", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Json d = parse(c.reply);
        // The same reply goes through four records, since a field they share must be converted
        // alike in each.
        EXPECT_EQ(CommentModel::modelWithDict(d)->game_type, c.gameType);
        EXPECT_EQ(GiftModel::modelWithDict(d)->game_type, c.gameType);
        EXPECT_EQ(CardModel::modelWithDict(d)->game_type, c.gameType);
        EXPECT_EQ(GameModel::modelWithDict(d)->game_type, c.gameType);
        EXPECT_EQ(CardModel::modelWithDict(d)->status, c.status);
        EXPECT_EQ(CommentModel::modelWithDict(d)->like_count, c.likeCount);
        EXPECT_FLOAT_EQ(CommentModel::modelWithDict(d)->comment_income_total, c.income);
    }
}

TEST(ModelRecordsTest, ListsDictionariesAndClientSideFields) {
    auto c = CommentModel::modelWithDict(parse(R"({
        "pic_list": [{"pic_id": "1", "pic_path": "a.jpg", "pid": "9", "param": {"gameid": "3"}}, "bare",
                     {"pic_id": 2, "high_pic_path": "b.jpg"}],
        "reply_list": [{"rid": "5", "content": "x"}, 3],
        "like_user_icon_list": ["u1.png"],
        "cellHeight": 88, "verify_status": "-1"})"));
    // Three elements go in and two come out: the text "bare" is no dictionary and makes no picture
    // record. The later picture moves up to index 1.
    ASSERT_EQ(c->pic_list.size(), 2u);
    EXPECT_EQ(c->pic_list[0]->pic_path, "a.jpg");
    EXPECT_EQ(c->pic_list[0]->pid, 9);
    EXPECT_EQ(c->pic_list[0]->param["gameid"], "3");
    EXPECT_EQ(c->pic_list[1]->pic_id, "2");
    ASSERT_EQ(c->reply_list.size(), 2u);  // raw elements, kept as they came
    EXPECT_EQ(c->reply_list[0]["rid"], "5");
    EXPECT_EQ(c->reply_list[1], 3);
    EXPECT_EQ(c->like_user_icon_list.size(), 1u);
    // The cell height belongs to the client, so the 88 in the reply must be ignored and the field
    // stays unset.
    EXPECT_FALSE(c->cellHeight.has_value());
    // The review state is an integer in a comment but a text in a message, as the "0" further down
    // shows.
    EXPECT_EQ(c->verify_status, -1);

    // An empty text in place of a list or a dictionary counts as no value: the lists are empty and
    // param is null.
    auto normalisedNulls = CommentModel::modelWithDict(parse(R"({"pic_list": "", "reply_list": ""})"));
    EXPECT_TRUE(normalisedNulls->pic_list.empty());
    EXPECT_TRUE(normalisedNulls->reply_list.empty());
    EXPECT_TRUE(ImageModel::modelWithDict(parse(R"({"param": ""})"))->param.is_null());

    auto msg = MsgModel::modelWithDict(parse(R"({"read": 1, "isExpand": 1, "mid": "12", "add_time": 1700000000,
                                                 "verify_status": 0, "uid": 42})"));
    // Both flags are 1 in the reply but are kept by the client, so a reply cannot mark a message
    // as read or expanded.
    EXPECT_EQ(msg->read, 0);
    EXPECT_EQ(msg->isExpand, 0);
    EXPECT_EQ(msg->mid, 12);
    EXPECT_EQ(msg->add_time, 1700000000);
    EXPECT_EQ(msg->verify_status, "0");
    EXPECT_EQ(msg->uid, "42");

    auto game = GameModel::modelWithDict(parse(R"({"biaoqianarr": [{"biaoqian": "a"}, {"biaoqian": "b"}],
        "game_shoot_list": ["1.jpg", "2.jpg"], "zuixinhuodong": {"k": 1}, "param": [1], "coupon_amount": "4.5",
        "labels": "a,b", "game_items": [{"gameid": "1"}]})"));
    EXPECT_EQ(game->biaoqianarr.size(), 2u);
    EXPECT_EQ(game->game_shoot_list[1], "2.jpg");
    EXPECT_EQ(game->zuixinhuodong["k"], 1);
    // An array is not accepted where a dictionary is expected, so [1] leaves param null.
    EXPECT_TRUE(game->param.is_null());
    EXPECT_FLOAT_EQ(game->coupon_amount, 4.5f);
    EXPECT_EQ(game->labels, "a,b");
    // The elements of game_items are kept as raw JSON; code that needs a record has to build it
    // from the element, as here.
    EXPECT_EQ(GameModel::modelWithDict(game->game_items[0])->gameid, "1");
    EXPECT_TRUE(GameModel::modelWithDict(parse(R"({"biaoqianarr": ""})"))->biaoqianarr.empty());
}

TEST(ModelRecordsTest, PayrateKeyPresenceChoosesTheRebateButton) {
    // What counts is that the key has a value, not what the value is: an empty text and 0 still
    // choose the rebate title, while null is treated like a missing key.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"payrate": "1:10"})", "申请\n返利"},
        {R"({"payrate": ""})", "申请\n返利"},
        {R"({"payrate": 0})", "申请\n返利"},
        {R"({"payrate": null})", "福利\n详情"},
        {R"({"gameid": "1"})", "福利\n详情"},
    };
    for (auto [reply, title] : cases) EXPECT_EQ(GameModel::modelWithDict(parse(reply))->rebateButtonTitle(), title) << reply;
}

TEST(ModelRecordsTest, HomeRowKindFollowsTpType) {
    using H = GameModel::HomeRow;
    // A missing tp_type reads as 0 and gives a game row. 1 and 2 have kinds of their own, and the
    // other values tried, 3 and -1, fall to the game group.
    const std::pair<const char*, H> cases[] = {
        {R"({})", H::Game},           {R"({"tp_type": 0})", H::Game},      {R"({"tp_type": "1"})", H::Picture},
        {R"({"tp_type": 2})", H::Card}, {R"({"tp_type": 3})", H::GameGroup}, {R"({"tp_type": -1})", H::GameGroup},
    };
    for (auto [reply, kind] : cases) EXPECT_EQ(GameModel::modelWithDict(parse(reply))->homeRow(), kind) << reply;
}

TEST(ModelRecordsTest, DiscountMarkRule) {
    // A reply and the mark it must give to a card and a game alike; background is not read when
    // text is null.
    struct Case {
        const char* reply;
        const char* text;        // nullptr: no mark
        const char* background;
    };
    // The hide flag beats both discounts. Otherwise a dis_discount other than 0 wins and has its
    // own background, so "3" is shown and not "5". With dis_discount at 0 the plain discount is
    // used, where 4.5 gives a mark but 10, like a missing value, gives none.
    const Case cases[] = {
        {R"({"hide_discount_label": 1, "dis_discount": "3", "discount": "5"})", nullptr, nullptr},
        {R"({"dis_discount": "3", "discount": "5"})", "3折", "zrv_mob_bg1"},
        {R"({"dis_discount": "0", "discount": "10"})", nullptr, nullptr},
        {R"({"dis_discount": "0", "discount": "4.5"})", "4.5折", "zrv_mob_bg"},
        {R"({"dis_discount": 0, "discount": 6})", "6折", "zrv_mob_bg"},
        {R"({})", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Json d = parse(c.reply);
        auto card = DiscountMark::forCard(*CardModel::modelWithDict(d));
        Json asGame = d;
        // The case gives the flag as a number for the card; the game's copy carries it as text. A
        // reply without the flag is left without it.
        if (asGame.contains("hide_discount_label")) asGame["hide_discount_label"] = "1";
        auto game = DiscountMark::forGame(*GameModel::modelWithDict(asGame));
        for (const auto& mark : {card, game}) {
            if (!c.text) {
                EXPECT_FALSE(mark.has_value());
                // Moves on to the other mark, because there is no text or background to read from
                // an empty one.
                continue;
            }
            ASSERT_TRUE(mark.has_value());
            EXPECT_EQ(mark->text, c.text);
            EXPECT_EQ(mark->background, c.background);
        }
    }
    // The game's flag is compared as the text "1".
    EXPECT_TRUE(DiscountMark::forGame(*GameModel::modelWithDict(parse(R"({"hide_discount_label": "0",
                                                                         "discount": "5"})"))));
}

// A listing: every field under its own key, numbers from text or number, screenshots as picture
// records; list rows drop the second password; the eight state names.
TEST(ModelRecordsTest, GoodsTakeTheirFieldsAndStates) {
    EXPECT_EQ(fieldCount<GoodsModel>(), 31u);
    auto g = GoodsModel::modelWithDict(parse(R"({"gid":"57","goods_pic":"http://p/1.png","price":"9",
        "goods_status":"-1","xh_pay_total":"12.5","xh_passwd":"p2","goods_price":0,
        "pic_list":[{"pid":3,"pic_path":"http://p/a.png","pic_width":"720","pic_height":1280},"x"]})"));
    EXPECT_EQ(g->gid, 57);
    EXPECT_EQ(g->goods_pic, "http://p/1.png");
    EXPECT_EQ(g->goods_status, -1);
    EXPECT_FLOAT_EQ(g->xh_pay_total, 12.5f);
    EXPECT_EQ(g->xh_passwd, "p2");
    // The element "x" is skipped as in a comment's picture list, and the width and height come out
    // as integers from text and from a number.
    ASSERT_EQ(g->pic_list.size(), 1u);
    EXPECT_EQ(g->pic_list[0]->pic_width, 720);
    EXPECT_EQ(g->pic_list[0]->pic_height, 1280);
    EXPECT_EQ(GoodsModel::modelWithDict(parse(R"({"gid":12})"))->gid, 12);
    EXPECT_TRUE(GoodsModel::modelWithDict(parse(R"({"gid":12})"))->pic_list.empty());
    expectEmpty<GoodsModel>(parse("null"));
    // The same kind of reply read as a list row: the password is left empty, but has_xh_passwd
    // still tells that there is one.
    auto row = GoodsModel::listingWithDict(parse(R"({"gid":5,"xh_passwd":"p2","has_xh_passwd":1})"));
    EXPECT_EQ(row->gid, 5);
    EXPECT_EQ(row->has_xh_passwd, 1);
    EXPECT_EQ(row->xh_passwd, "");
    // Eight states have a name. 0 and 6 stand for states outside the table, which must give an
    // empty text and not the name of a neighbour.
    const std::vector<std::pair<int, std::string>> names{{1, "待审核"},  {2, "审核中"},  {3, "出售中"},
                                                         {4, "交易中"},  {5, "已购买"},  {10, "已出售"},
                                                         {-1, "审核未通过"}, {-2, "已下架"}, {0, ""},
                                                         {6, ""}};
    for (const auto& [state, name] : names) EXPECT_EQ(GoodsModel::stateName(state), name) << state;
}
