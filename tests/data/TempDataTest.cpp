/*
 * Checks a store of values reached through static functions, with no object to create. What one
 * test sets is still there for the next, so the tests that start from the empty state call reset
 * first.
 */
#include <gtest/gtest.h>

#include "data/TempData.h"

TEST(TempDataTest, StartsEmptyAndKeepsEveryPair) {
    TempData::reset();
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(TempData::getcontrollerdata().is_null());
    EXPECT_EQ(TempData::getLocalPortNum(), 0);
    EXPECT_EQ(TempData::getAppBaseURl(), "");

    TempData::setcontrollerdata(Json{{"flag", "1"}});
    TempData::setShareTypeData(Json{{"flag", 2}, {"gameid", "9"}});
    TempData::setViewShowTypeData(3);
    TempData::setInvitationData(2);
    TempData::setShowInvitationData(1);
    TempData::setAppBaseURL("http://l1/index.php/Zrvapp");
    TempData::setAppBaseURL1("http://s/index.php/App");
    TempData::setDownTypeNum(2);
    TempData::setFestivalData(Json{{"pic", "p.png"}});
    TempData::seteditpassworddata(Json{{"x", 1}});
    TempData::setNavData(1);
    EXPECT_EQ(TempData::getcontrollerdata()["flag"], "1");
    EXPECT_EQ(TempData::getShareTypeData()["gameid"], "9");
    EXPECT_EQ(TempData::getViewShowTypeData(), 3);
    EXPECT_EQ(TempData::getInvitationData(), 2);
    EXPECT_EQ(TempData::getShowInvitationData(), 1);
    EXPECT_EQ(TempData::getAppBaseURl(), "http://l1/index.php/Zrvapp");
    EXPECT_EQ(TempData::getAppBaseURl1(), "http://s/index.php/App");
    EXPECT_EQ(TempData::getDownTypeNum(), 2);
    EXPECT_EQ(TempData::getFestivalData()["pic"], "p.png");
    EXPECT_EQ(TempData::geteditpassworddata()["x"], 1);
    EXPECT_EQ(TempData::getNavData(), 1);
    TempData::reset();
    EXPECT_TRUE(TempData::getShareTypeData().is_null());
}

TEST(TempDataTest, PortKeepsTheLowSixteenBits) {
    // The result is the input modulo 65536: 70000 - 65536 gives 4464, 65536 gives 0, and -1 wraps
    // to 65535.
    const std::pair<long long, int> cases[] = {{10003, 10003}, {70000, 4464}, {65535, 65535}, {65536, 0}, {-1, 65535}};
    for (auto [in, out] : cases) {
        TempData::setLocalPortNum(in);
        EXPECT_EQ(TempData::getLocalPortNum(), out) << in;
    }
}

TEST(TempDataTest, SignedInUserIsOneSharedRecord) {
    TempData::reset();
    auto user = UserModel::modelWithDict(Json{{"username", "u1"}, {"mob", ""}});
    TempData::setuserdata(user);
    // The writes go through the pointer the store returns. The first is then seen through user and
    // the second through a new call, so the store hands out the very record it was given and not a
    // copy.
    TempData::getuserdata()->mob = "13800000000";
    TempData::getuserdata()->pingtaibi = "88";
    EXPECT_EQ(user->mob, "13800000000");
    EXPECT_EQ(TempData::getuserdata()->pingtaibi, "88");
    // Null clears the stored user, while the record itself lives on through the local pointer.
    TempData::setuserdata(nullptr);
    EXPECT_FALSE(TempData::getuserdata());
}
