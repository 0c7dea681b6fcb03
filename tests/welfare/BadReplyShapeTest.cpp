// Replies that are not an object (a list, a text, a number) on the gift claim and the activity page:
// a refusal without a message, so no toast box at all, nobody signed out, and the screen as it was.
#include "WelfareFixture.h"
#include "data/GiftModel.h"
#include "platform/ui/Automation.h"
#include "welfare/ActDetailVC.h"
#include "welfare/GiftDetailVC.h"

namespace {

const Json kShapes[] = {Json::array({"ok"}), Json("ok"), Json(1), Json::array()};

class BadReplyShapeTest : public WelfareFixture {
protected:
    static bool toastBoxShown() { return !ui::Automation::findByIdentifier("toast").empty(); }
};

TEST_F(BadReplyShapeTest, GiftClaimShowsNoEmptyToast) {
    signIn();
    for (const auto& shape : kShapes) {
        SCOPED_TRACE(shape.dump());
        h.reply("getcard", shape);
        auto vc = std::make_shared<GiftDetailVC>();
        vc->setGiftModel(GiftModel::modelWithDict(Json{{"cardid", "7002"}, {"gameid", "1002"}, {"cardname", "礼包"},
                                                       {"cardcountall", "100"}, {"cardcountget", "40"}}));
        push(vc);
        throttle();
        const auto before = sent("getcard");
        tapId("GiftDetailVC.claim", 0.2);
        EXPECT_EQ(sent("getcard"), before + 1);
        EXPECT_FALSE(toastBoxShown());
        EXPECT_TRUE(ui::Automation::findByClass("GetSuccessView").empty());
        EXPECT_TRUE(TempData::getuserdata());
        EXPECT_FALSE(login());
        nav()->popToRoot(false);
        settle(3.5);
    }
}

TEST_F(BadReplyShapeTest, ActivityPageShowsNoEmptyToast) {
    for (const auto& shape : kShapes) {
        SCOPED_TRACE(shape.dump());
        h.reply("huodong_info", shape);
        auto vc = std::make_shared<ActDetailVC>();
        vc->setNewsid("7");
        push(vc, 0.2);
        EXPECT_EQ(sent("huodong_info") > 0, true);
        EXPECT_FALSE(toastBoxShown());
        EXPECT_FALSE(vc->web);
        EXPECT_TRUE(h.shows("活动详情"));
        nav()->popToRoot(false);
        settle(3.5);
    }
}

}  // namespace
