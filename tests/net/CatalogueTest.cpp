// Every server operation of the four clients, end to end: fixed inputs go through the real road and
// transports to the dev server, which decodes what arrived. Each row checks the parameter string,
// the transport, the progress indicator of the second endpoint, the picture parts and whether the
// reply was normalised.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "data/TempData.h"
#include "data/UserModel.h"
#include "devserver/DevServer.h"
#include "net/GameApi.h"
#include "net/ServerController.h"
#include "net/TradeApi.h"
#include "net/UserApi.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ProgressHUD.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using foundation::MainLoop;

namespace {

// A one-colour image of 4 by 3 pixels for the upload operations. The tests count the parts that
// arrive and look at the name of the first one, never at the pixels, so any small image would do.
ui::ImagePtr picture() { return ui::Image::make(4, 3, 0xFF3366CCu); }

// The two ways an operation puts its parameters together. They differ in what an absent value
// does: the format road prints it as "(null)", while the dictionary road ends its list there. The
// dictionary road also adds the common parameters, which is how the tests recognise it.
enum class Road { Format, Dictionary };

// One operation and what the dev server should see of it. The rows are filled by position, so a
// new field belongs at the end with a default, or each row has to be changed along with it.
struct Row {
    // Labels failures, and in the full catalogue also sorts the row by class:
    // "GameApi::applyPrize" counts for GameApi, a name without "::" for ServerController.
    const char* op;
    // Calls the operation; true when it handed back a reply before returning (the blocking one).
    std::function<bool(Success, Failure)> invoke;
    // Decides how params is compared: with the whole string that arrived, or with what is left of
    // it after withoutCommon().
    Road road;
    // Format road: the whole parameter string. Dictionary road: the string without the nine
    // common parameters (they are checked on their own).
    std::string params;
    // The server does not report this value. run() works it out from the traces a request leaves,
    // and the result is compared with this field by name.
    Transport transport;
    // True when a null and the text "(null)" in the reply should both reach the callback as empty
    // strings, false when the null should come through untouched.
    bool normalised;
    // Stays 0 for the other transports, because run() records the indicator here for NewPost
    // alone. getReplyList is the one NewPost row of the catalogue that expects 0.
    int show = 0;    // second endpoint: 1 with the progress indicator
    // The number of parts in the multipart body; rows that send none leave it at 0.
    int pictures = 0;
};

// Wraps a call in a lambda whose parameters are named s and f, so the call has to use those two
// names. The arguments are evaluated when run() invokes the row, not when the table is built, so
// they see the state set up for the test. Commas are fine inside the call's own parentheses,
// braces included. The false says that no reply was handed back before returning; it comes later
// through the main loop.
#define OP(call) [](Success s, Failure f) { call; return false; }

// Short names keep the rows narrow. Upper-case F is the road and lower-case f the failure callback
// inside OP, and both occur in the same row.
constexpr Road F = Road::Format;
constexpr Road D = Road::Dictionary;
constexpr bool N = true;   // reply normalised
constexpr bool P = false;  // reply as parsed
using T = Transport;
using SC = ServerController;

// The expected strings list their keys in byte order, not in the order the operation names them,
// so aid and amount stand before api, and role_id before rolename. They are compared after the
// server has decoded the request, so any escape still visible was put there by the operation
// itself: password=p&1 arrives bare, while jueseming=js%261 was escaped first. The input "~~~"
// tells the two base64 forms apart: remark=fn5+ is the plain one, content=fn5_ the community one.
// A new row also changes the totals at the end of EveryOperationSendsItsRow.
const std::vector<Row>& catalogue() {
    // Built on the first call and shared afterwards. Format rows pass u1 and t1 where the name and
    // token are expected in the string. Dictionary rows pass u9 and t9 where the operation takes
    // these arguments but the request carries the session's user instead, so neither value may
    // turn up. The tgid of 999 is what arrives while no user is logged in; the last test shows it
    // change to the user's own value.
    static const std::vector<Row> rows = {
        // Sign-in, registration, codes and passwords
        {"loginWithUsername", OP(SC::loginWithUsername("u1", "p&1", "dev1", "c1", s, f)), F,
         "api=login&appid=12&client_id=c1&device_id=dev1&password=p&1&tgid=999&username=u1", T::Post, N},
        {"userRegister", OP(SC::userRegister("u1", "p1", "dev1", "c1", "", s, f)), F,
         "api=register&appid=12&client_id=c1&device_id=dev1&mob=&password=p1&repassword=p1&tgid=999&username=u1",
         T::Post, N},
        {"loginByAuth", OP(SC::loginByAuth("u1", "au1", "dev1", "c1", s, f)), F,
         "api=login_by_auth&appid=12&auth=au1&client_id=c1&device_id=dev1&tgid=999&username=u1", T::Post1, N},
        {"synchronousLogin",
         [](Success s, Failure) {
             // The second argument is absent on purpose: the format road keeps the key and prints
             // auth=(null), and the string below expects just that.
             auto reply = SC::synchronousLogin("u1", std::nullopt, "dev1", "c1");
             // The reply comes back as a return value, so it is passed to the success callback by
             // hand. That lets run() check it in the same way as the replies of the other rows.
             if (reply) s(*reply);
             // True makes run() record the Sync transport. Without a reply this is false, the
             // transport is then judged by the other signs, and the check for a reply object fails
             // as well.
             return reply.has_value();
         },
         F, "api=login_by_auth&appid=12&auth=(null)&client_id=c1&device_id=dev1&tgid=999&username=u1", T::Sync, P},
        {"getCodeByUsername", OP(SC::getCodeByUsername("u1", s, f)), F,
         "api=get_code_by_name&appid=12&tgid=999&username=u1", T::Post, N},
        {"getMobCode", OP(SC::getMobCode("13800000000", "1", s, f)), F,
         "api=get_code&appid=12&is_check=1&mobile=13800000000&tgid=999", T::Post, P},
        {"userRegisterByMobile", OP(SC::userRegisterByMobile("pw1", "dev1", "c1", "138", "code1", s, f)), F,
         "api=mobile_register&client_id=c1&code=code1&device_id=dev1&mobile=138&password=pw1&tgid=999", T::Post, N},
        {"modifyPsdByCode", OP(SC::modifyPsdByCode("u1", "code1", "np1", s, f)), F,
         "api=get_pwd&appid=12&code=code1&newpwd=np1&tgid=999&username=u1", T::Post, N},
        {"getBackPsdByMobile", OP(SC::getBackPsdByMobile("138", "code1", "np1", s, f)), F,
         "api=get_pwd_by_mobile&appid=12&code=code1&mobile=138&newpwd=np1&tgid=999", T::Post, N},
        {"modifyPayPsdByCode", OP(SC::modifyPayPsdByCode("u1", "code1", "np1", s, f)), F,
         "api=edit_paypwd&appid=12&code=code1&newpwd=np1&tgid=999&username=u1", T::Post, N},
        // Account safety, user record, mobile binding, nickname and icon
        {"getAccountSafeInfo", OP(SC::getAccountSafeInfo("u9", "t9", s, f)), D, "api=userinfo_safeset&tgid=999",
         T::Post, N},
        {"setAccountSafeInfo", OP(SC::setAccountSafeInfo("u1", "t1", "", "id1", "", "", s, f)), F,
         "api=userinfo_add&mob=&paypassword=&sfzid=id1&sfzname=&tgid=999&token=t1&username=u1", T::Post, P},
        {"getUserInfo", OP(SC::getUserInfo("u1", "t1", s, f)), F,
         "api=get_user_info&appid=12&tgid=999&token=t1&username=u1", T::Post1, N},
        {"bondMobile", OP(SC::bondMobile("u9", "t9", "code1", "138", s, f)), D,
         "api=mobile_bound&code=code1&mobile=138&tgid=999", T::Post, P},
        {"unbondMobile", OP(SC::unbondMobile("u9", "t9", "code1", s, f)), D, "api=mobile_unbound&code=code1&tgid=999",
         T::Post, P},
        {"changeNickname", OP(SC::changeNickname("u1", "t1", "n&=1", s, f)), F,
         "api=user_modify_nickname&client_type=ios&nickname=n&=1&tgid=999&token=t1&username=u1", T::Post, P},
        {"changeUsericon", OP(SC::changeUsericon("u1", "t1", picture(), s, f)), F,
         "api=user_modify_icon&client_type=ios&tgid=999&token=t1&username=u1", T::PostIcon, P, 0, 1},
        // Share data, splash ad and endpoint line
        {"getShareData", OP(SC::getShareData("u9", "t9", 3, s, f)), D, "api=invite_data&invite_type=3&tgid=999",
         T::Post, N},
        {"getAdvertisment", OP(SC::getAdvertisment(s, f)), F, "api=app_shanping&client_type=ios&tgid=999", T::Post1, N},
        {"changeNetLine", OP(SC::changeNetLine(s, f)), F, "api=app_init&tgid=999", T::PostAction, P},
        // Customer service
        {"getService", OP(SC::getService(s, f)), D, "api=kefu_infov2&tgid=999", T::Post, N},
        {"getSuggestQuestionType", OP(SC::getSuggestQuestionType(s, f)), D, "api=kefu_fankui_cate&tgid=999", T::Post,
         N},
        {"submitSuggest", OP(SC::submitSuggest("u9", "t9", "c&1", "", "5", s, f)), D,
         "api=kefu_fankui&cate_id=5&content=c&1&qq_number=&tgid=999", T::Post, N},
        {"getNeedScoreServiceList", OP(SC::getNeedScoreServiceList(s, f)), D, "api=kefu_list&tgid=999", T::Post, N},
        {"scoreService", OP(SC::scoreService(4, 2, "~~~", s, f)), D, "api=kefu_opinion&kid=4&remark=fn5+&tgid=999&type=2",
         T::Post, N},
        // Home pages, app settings and version
        {"getNavAndInvitationShowStatus", OP(SC::getNavAndInvitationShowStatus(s, f)), F, "api=app_init&tgid=999",
         T::Post1, N},
        {"getViewData", OP(SC::getViewData(s, f)), F, "api=get_extends_info&client_type=ios&tgid=999", T::Post, N},
        {"getVersion", OP(SC::getVersion(s, f)), D, "api=getAppVersion&ct=ios&tgid=999", T::Post1, P},
        {"getHomeBTAllData", OP(SC::getHomeBTAllData(2, s, f)), D, "api=bt_index_page_v3&page=2&tgid=999", T::Post1, N},
        {"getHomeDiscountAllData", OP(SC::getHomeDiscountAllData(2, s, f)), D, "api=zk_index_page_v3&page=2&tgid=999",
         T::Post1, N},
        {"getHomeH5AllData", OP(SC::getHomeH5AllData(2, s, f)), D, "api=h5_index_page_v3&page=2&tgid=999", T::Post, N},
        // Game lists, genres, search, collections and open servers
        {"getGameGenre", OP(SC::getGameGenre(s, f)), F, "api=genre_list&tgid=999", T::Post, P},
        {"getGameListForGameCenter", OP(SC::getGameListForGameCenter("a b&c", "hot", "7", 10, 2, 1, "1", s, f)), D,
         "api=gamelist_v3&game_type=2&genre_id=7&has_hd=1&kw=a%20b%26c&order=hot&page=1&pagecount=10&tgid=999",
         T::Post1, P},
        {"getGameList", OP(SC::getGameList("kw", "new", "1", "7", 10, 3, 2, s, f)), D,
         "api=gamelist_v3&game_type=3&genre_id=7&index_tutui=1&kw=kw&order=new&page=2&pagecount=10&tgid=999",
         T::Post1, P},
        {"getRankGameList", OP(SC::getRankGameList(30, 1, 2, s, f)), D,
         "api=gamelist_v3&game_type=2&order=ranking&page=1&pagecount=30&tgid=999", T::Post, P},
        {"getBTAndDiscountGameSearch", OP(SC::getBTAndDiscountGameSearch("x y", "1_2_3_4", 1, 15, s, f)), D,
         "api=gamelist_v3&kw=x%20y&page=1&pagecount=15&tgid=999", T::Post1, P},
        {"getNormalGame", OP(SC::getNormalGame(10, 3, s, f)), D,
         "api=gamelist_v3&is_notquenzo=1&page=3&pagecount=10&tgid=999", T::Post, P},
        {"getBoutiqueGame", OP(SC::getBoutiqueGame(1, 10, s, f)), D,
         "api=boutique_gamelist&page=1&pagecount=10&tgid=999", T::Post, N},
        {"getCollectGame", OP(SC::getCollectGame("12", s, f)), F, "api=game_container&client_type=ios&id=12&tgid=999",
         T::Post, P},
        {"getServerList", OP(SC::getServerList("2026-12-16", 1, 10, 1, s, f)), F,
         "api=serverlist&client_type=ios&dt=2026-12-16&game_type=1&page=1&pagecount=10&tgid=999", T::Post, P},
        // Game detail and its comments
        {"getGameInfo", OP(SC::getGameInfo("g1", "1", "1", "1", "1", "1", 10001, "u9", "t9", s, f)), D,
         "api=gameinfo&cardlist=1&gameid=g1&gonglv_list=1&like_games=1&localport=10001&newslist=1&serverlist=1"
         "&tgid=999",
         T::Post1, N},
        {"getCommentList", OP(SC::getCommentList("g1", 1, 10, std::nullopt, std::nullopt, s, f)), F,
         "api=game_comment_list&client_type=ios&gameid=g1&page=1&pagecount=10&reply_list=1&tgid=999&token=&username=",
         T::NewPost, N, 1},
        // Gifts, coupons, first charge and the gold purchase
        {"getAllGift", OP(SC::getAllGift("u9", "t9", 3, s, f)), D, "api=user_card_list", T::Post, N},
        {"getGift", OP(SC::getGift("cd1", "u1", "t1", "g1", s, f)), F,
         "api=getcard&cardid=cd1&gameid=g1&tgid=999&token=t1&username=u1", T::Post, N},
        {"getGiftByTaohao", OP(SC::getGiftByTaohao("u1", "t1", "cd1", s, f)), F,
         "api=tao_card&cardid=cd1&tgid=999&token=t1&username=u1", T::Post, N},
        {"getMyMobCoupon", OP(SC::getMyMobCoupon("u1", "t1", s, f)), F, "api=coupon_record&tgid=999&token=t1&username=u1",
         T::Post, N},
        {"getMobFirstChargeGameList", OP(SC::getMobFirstChargeGameList("u1", "t1", s, f)), F,
         "api=coupon_list&client_type=ios&list_type=all&tgid=999&token=t1&username=u1", T::Post, P},
        {"getCouponCard", OP(SC::getCouponCard("u1", "t1", "cp1", "g1", s, f)), F,
         "api=get_coupon&coupon_id=cp1&gameid=g1&tgid=999&token=t1&username=u1", T::Post, P},
        {"getFirstCharge", OP(SC::getFirstCharge("u1", "t1", "g1", s, f)), F,
         "api=shouchong_get&gameid=g1&tgid=999&token=t1&username=u1", T::Post, P},
        {"getMobFirstCharge", OP(SC::getMobFirstCharge("u1", "t1", "g1", s, f)), F,
         "api=get_shouchong&gameid=g1&tgid=999&token=t1&username=u1", T::Post, P},
        {"getMobPhoneTest", OP(SC::getMobPhoneTest("u1", "t1", s, f)), F,
         "api=mobile_check&tgid=999&token=t1&username=u1", T::Post, P},
        {"getUnuserCardGame", OP(SC::getUnuserCardGame(s, f)), F, "api=get_unenable_games&tgid=999", T::Post1, P},
        {"buyPlatGold", OP(SC::buyPlatGold("u9", "t9", "", 2, "50", s, f)), D,
         "amount=50&api=pay_order&paypwd=&paytype=2&tgid=999", T::Post, N},
        // Activities and announcements
        {"getActList", OP(SC::getActList(1, 10, s, f)), D, "api=huodong_piclist&page=1&pagecount=10&tgid=999", T::Post,
         P},
        {"getActDetail", OP(SC::getActDetail("a1", s, f)), D, "aid=a1&api=huodong_info&tgid=999", T::Post, P},
        {"getActAnnouncement", OP(SC::getActAnnouncement(1, 10, s, f)), D,
         "api=gonggao_list&page=1&pagecount=10&tgid=999", T::Post, P},
        // Prize applications
        {"getApplyPrizeDetail", OP(SC::getApplyPrizeDetail("u1", "t1", "aid1", 1, s, f)), F,
         "api=jianglishenqing_list&appid=12&game_type=1&id=aid1&tgid=999&token=t1&username=u1", T::Post, P},
        {"getCanApplyPrzieGame", OP(SC::getCanApplyPrzieGame("u1", "t1", 3, s, f)), F,
         "api=jianglishenqing_gamelist&game_type=3&tgid=999&token=t1&username=u1", T::Post, P},
        {"getCanApplyPrzieGameTip", OP(SC::getCanApplyPrzieGameTip("u1", "t1", 3, s, f)), F,
         "api=shenqingfanlitishi&game_type=3&tgid=999&token=t1&username=u1", T::Post, P},
        {"applyPrize", OP(SC::applyPrize("u1", "t1", "g1", "d&1", "t&2", "qf 1", "js&1", "id=1", "bz 1", "xh1", 1, s, f)),
         F,
         "api=jianglishenqing_tijiao&day=d&1&game_type=1&gameid=g1&jueseid=id%3D1&jueseming=js%261&tgid=999&token=t1"
         "&total=t&2&user_beizhu=bz%201&username=u1&xh_username=xh1&youxiqufu=qf%201",
         T::Post, P},
        {"submitCheckApplyPrize", OP(SC::submitCheckApplyPrize("u1", "t1", "aid1", "s&1", "e@x", 3, s, f)), F,
         "api=jianglishenqing_fankuitijiao&fankui_email=e@x&fankui_shuoming=s&1&game_type=3&id=aid1&tgid=999&token=t1"
         "&username=u1",
         T::Post, N},
        // Game transfers and transfer points
        {"getMoveGameList", OP(SC::getMoveGameList("u1", "t1", s, f)), F,
         "api=transfer_gamelist&client_type=ios&tgid=999&token=t1&username=u1", T::Post, P},
        {"moveGameDetail", OP(SC::moveGameDetail("u1", "t1", "g1", s, f)), F,
         "api=transfer_info&gameid=g1&tgid=999&token=t1&username=u1", T::Post, P},
        {"moveGameSubmitInfo", OP(SC::moveGameSubmitInfo("u1", "t1", "ix1", s, f)), F,
         "api=apply_transfer_reward&id=ix1&tgid=999&token=t1&username=u1", T::Post, P},
        {"submitMoveGameApply", OP(SC::submitMoveGameApply("u1", "t1", "ix1", "s 1", "r&1", "ri=1", "x&1", "xn 1", s, f)),
         F,
         "api=apply_transfer_do&id=ix1&role_id=ri%3D1&rolename=r%261&servername=s%201&tgid=999&token=t1&username=u1"
         "&xh_uid=x&1&xh_username=xn%201",
         T::Post, P},
        {"applyMoveGameRecordDetail", OP(SC::applyMoveGameRecordDetail("u1", "t1", "ix1", s, f)), F,
         "api=apply_transfer_info&id=ix1&tgid=999&token=t1&username=u1", T::Post, P},
        {"moveGamePointRecord", OP(SC::moveGamePointRecord("u1", "t1", 2, 20, s, f)), F,
         "api=points_record&page=2&pagecount=20&tgid=999&token=t1&username=u1", T::Post, P},
        // Task centre, sign-in and task rewards
        {"getTaskCenterData", OP(SC::getTaskCenterData(s, f)), D, "api=intergral_task_center&tgid=999", T::Post, N},
        {"getSignTaskData", OP(SC::getSignTaskData(s, f)), D, "api=intergral_sign_page&tgid=999", T::Post, N},
        {"userSignToday", OP(SC::userSignToday(s, f)), D, "api=intergral_sign&tgid=999", T::Post, N},
        {"getNewUserTaskData", OP(SC::getNewUserTaskData(s, f)), D, "api=intergral_new_task&tgid=999", T::Post, N},
        {"getDailyTaskData", OP(SC::getDailyTaskData(s, f)), D, "api=intergral_daily_task&tgid=999", T::Post, N},
        {"getAchieveTaskData", OP(SC::getAchieveTaskData(s, f)), D, "api=intergral_achieve_task&tgid=999", T::Post, N},
        {"finishAppointNewUserTaskData", OP(SC::finishAppointNewUserTaskData("bind", s, f)), D,
         "api=intergral_nt_specified&tgid=999&type=bind", T::Post, N},
        {"getTaskPrize", OP(SC::getTaskPrize(5, 0, s, f)), D, "api=intergral_task_reward&task_info=0&tgid=999&tid=5",
         T::Post, N},
        {"getLimitTimeTaskData", OP(SC::getLimitTimeTaskData(s, f)), D, "api=intergral_times_task&tgid=999", T::Post, N},
        {"getLimitTimeTaskOrPrize", OP(SC::getLimitTimeTaskOrPrize(7, s, f)), D,
         "api=intergral_get_times_task&tgid=999&tid=7", T::Post, N},
        {"refreshRestOfPoint", OP(SC::refreshRestOfPoint(s, f)), D, "api=intergral_flush&tgid=999", T::Post, N},
        // Points shop, bank card, withdrawal and points ledger
        {"getPointShopData", OP(SC::getPointShopData(s, f)), D, "api=intergral_mall&tgid=999", T::Post, N},
        {"pointExchangeGoods", OP(SC::pointExchangeGoods(9, s, f)), D, "api=intergral_exchange_goods&gid=9&tgid=999",
         T::Post, N},
        {"getUserMobAndBankData", OP(SC::getUserMobAndBankData(s, f)), D, "api=intergral_bank_data&tgid=999", T::Post, N},
        {"userAddBankCard", OP(SC::userAddBankCard("c1", "Bank & Co", "6222", "Branch 1/2", "李 四", "138", s, f)), D,
         "api=intergral_add_bank&bank_detail=Branch%201/2&bank_name=Bank%20&%20Co&bank_num=6222&code=c1&mobile=138"
         "&real_name=%E6%9D%8E%20%E5%9B%9B&tgid=999",
         T::Post, N},
        {"getPointWithdrawData", OP(SC::getPointWithdrawData(s, f)), D, "api=intergral_cash_data&tgid=999", T::Post, N},
        {"withdrawPoint", OP(SC::withdrawPoint("100", s, f)), D, "amount=100&api=intergral_get_cash&tgid=999", T::Post, N},
        {"getPointDetail", OP(SC::getPointDetail(1, 10, s, f)), D, "api=intergral_detail&page=1&pagecount=10&tgid=999",
         T::Post, N},
        // Comments, replies and likes
        {"addComment", OP(SC::addComment("u9", "t9", "~~~", "g1", {picture(), picture()}, "cid9", s, f)), D,
         "api=comment_add&content=fn5_&gameid=g1&tgid=999", T::PostImage, P, 0, 2},
        {"getCommentDetail", OP(SC::getCommentDetail("u9", "t9", "c1", "s", "r", 1, 10, s, f)), D,
         "api=comment_info&cid=c1&page=1&pagecount=10&tgid=999", T::NewPost, P, 1},
        {"giveZan", OP(SC::giveZan("u1", "t1", "c1", s, f)), F,
         "api=comment_like&cid=c1&client_type=ios&tgid=999&token=t1&username=u1", T::Post, P},
        {"replyToCommentOrReply", OP(SC::replyToCommentOrReply("u1", "t1", "~~~", "c1", "r1", s, f)), F,
         "api=comment_reply&cid=c1&content=fn5_&rid=r1&tgid=999&token=t1&username=u1", T::Post, P},
        {"getModifyCommentInfo", OP(SC::getModifyCommentInfo(std::nullopt, std::nullopt, "c1", s, f)), F,
         "api=comment_info&cid=c1&modify=1&tgid=999&token=&username=", T::Post, P},
        {"deleteCommentImage", OP(SC::deleteCommentImage("u1", "t1", "c1", "p1", s, f)), F,
         "api=del_pic&cid=c1&pic_id=p1&tgid=999&token=t1&username=u1", T::Post, P},
        {"getCommentCheckState", OP(SC::getCommentCheckState("u1", "t1", "c1", "-1", s, f)), F,
         "api=get_comment_verify&cid=c1&tgid=999&token=t1&username=u1&verify_status=-1", T::Post, P},
        {"getReplyList", OP(SC::getReplyList("u9", "t9", "c1", 2, 10, s, f)), D,
         "api=reply_list&cid=c1&page=2&pagecount=10&tgid=999", T::NewPost, P, 0},
        {"getCommentIncome", OP(SC::getCommentIncome("u1", "t1", 1, 10, 42, "top1", s, f)), F,
         "api=user_comment_list&page=1&pagecount=10&tgid=999&token=t1&top_info=top1&uid=42&username=u1", T::NewPost, N,
         1},
        {"giveReplyZan", OP(SC::giveReplyZan("u1", "t1", "r1", s, f)), F,
         "api=reply_like&rid=r1&tgid=999&token=t1&username=u1", T::Post, P},
        // Messages and invitations
        {"getInteractionMessage", OP(SC::getInteractionMessage(std::nullopt, "t1", 1, 10, s, f)), F,
         "api=user_interaction&page=1&pagecount=10&tgid=999&token=t1&username=", T::NewPost, P, 1},
        {"shareGameSuccess", OP(SC::shareGameSuccess("u1", "t1", "g1", 2, s, f)), F,
         "api=add_invite&client_type=ios&gameid=g1&tgid=999&token=t1&type=2&username=u1", T::Post, P},
        // User home pages, labels, ranking and tracks
        {"getUserHomeData", OP(SC::getUserHomeData(s, f)), D, "api=community_center&tgid=999", T::Post1, N},
        {"getOtherUserHomeData", OP(SC::getOtherUserHomeData("42", s, f)), D,
         "api=community_other_center&tgid=999&uid=42", T::Post1, N},
        {"getUserHomeStyleLabels", OP(SC::getUserHomeStyleLabels(s, f)), D, "api=community_label_page&tgid=999",
         T::Post1, N},
        {"saveUserHomeStyleLabels", OP(SC::saveUserHomeStyleLabels("1_2", s, f)), D,
         "api=community_add_label&label_ids=1_2&tgid=999", T::Post, N},
        {"getUserRank", OP(SC::getUserRank("week", s, f)), D, "api=community_ranking_list&tgid=999&type=week", T::Post,
         N},
        {"getUserTrack", OP(SC::getUserTrack(1, 10, s, f)), D, "api=community_history&page=1&pagecount=10&tgid=999",
         T::Post, N},
        {"getOtherUserTrack", OP(SC::getOtherUserTrack(1, 10, 42, s, f)), D,
         "api=community_other_history&page=1&pagecount=10&tgid=999&uid=42", T::Post, N},
        {"getShareUserHomeInfo", OP(SC::getShareUserHomeInfo(s, f)), D, "api=community_user_journey&tgid=999", T::Post,
         N},
        // Game questions and answers
        {"userAskGameQuestion", OP(SC::userAskGameQuestion("g1", "~~~", s, f)), D,
         "api=qas_question&content=fn5_&gameid=g1&tgid=999", T::Post, N},
        {"getGameQuestionList", OP(SC::getGameQuestionList("g1", 1, 1, 10, s, f)), D,
         "api=game_question_list&gameid=g1&page=1&pagecount=10&tgid=999", T::NewPost, N, 1},
        {"userAnswerGameQuestion", OP(SC::userAnswerGameQuestion(8, "~~~", s, f)), D,
         "api=qas_anwser&content=fn5_&qid=8&tgid=999", T::Post, N},
        {"getGameQuestionDetail", OP(SC::getGameQuestionDetail(8, 1, 10, s, f)), D,
         "api=question_info&page=1&pagecount=10&qid=8&tgid=999", T::NewPost, N, 1},
        {"getUserAskAndAnswerCenterData", OP(SC::getUserAskAndAnswerCenterData(1, 10, s, f)), D,
         "api=user_qas&page=1&pagecount=10&tgid=999", T::NewPost, N, 1},
        {"getMoreUserAnswerList", OP(SC::getMoreUserAnswerList(42, 1, 10, s, f)), D,
         "api=qas_answer_question_list&page=1&pagecount=10&tgid=999&uid=42", T::Post, N},
        {"getUserCanAnswerGameList", OP(SC::getUserCanAnswerGameList(42, 1, 10, s, f)), D,
         "api=qas_can_answer_gamelist&page=1&pagecount=10&tgid=999&uid=42", T::Post, N},
        {"getUserQuesData", OP(SC::getUserQuesData(1, 10, s, f)), D, "api=user_question&page=1&pagecount=10&tgid=999",
         T::NewPost, N, 1},
        // Sub-account recycling and the bound bank card
        {"getUserSubAccountList", OP(SC::getUserSubAccountList("g1", s, f)), D, "api=boutique_xh_list&gameid=g1&tgid=999",
         T::Post, N},
        {"recoveryUserSubAccount", OP(SC::recoveryUserSubAccount("g1", 1, "a_b", s, f)), D,
         "api=boutique_xh_recycle&gameid=g1&tgid=999&type=1&xh_usernames=a_b", T::Post, N},
        {"getBankCardInfo", OP(SC::getBankCardInfo(s, f)), D, "api=intergral_user_bank&tgid=999", T::Post, N},
        {"getUserRecoveryRecord", OP(SC::getUserRecoveryRecord(1, 10, s, f)), D,
         "api=boutique_recyclelist&page=1&pagecount=10&tgid=999", T::Post, N},

        // UserApi
        {"UserApi::userApplyVIPService", OP(UserApi::userApplyVIPService("12345", "wx1", s, f)), D,
         "api=vip_kefu_apply&qq=12345&tgid=999&weixin=wx1", T::Post, N},
        {"UserApi::getVIPServiceInfo", OP(UserApi::getVIPServiceInfo(1, s, f)), D, "api=vip_kefu_info&nt_status=1&tgid=999",
         T::Post1, N},
        {"UserApi::getVIPAlert", OP(UserApi::getVIPAlert(s, f)), D, "api=kefu_vip_pop&tgid=999", T::Post1, N},
        {"UserApi::getVIPAlertPrize", OP(UserApi::getVIPAlertPrize(6, s, f)), D,
         "api=vip_maintain_receive&mt_id=6&tgid=999", T::Post, N},
        {"UserApi::verifyUserRealName", OP(UserApi::verifyUserRealName("张三", "110", s, f)), D,
         "api=user_certification&sfzid=110&sfzname=张三&tgid=999", T::Post1, N},
        {"UserApi::getPointAndGoldDetailList", OP(UserApi::getPointAndGoldDetailList("gold", "in", 1, 10, s, f)), D,
         "api=user_balance&page=1&pagecount=10&tgid=999&type=gold&type2=in", T::Post, N},

        // GameApi
        {"GameApi::userCollectGame", OP(GameApi::userCollectGame("g1", 1, s, f)), D,
         "api=game_favorite_add&gameid=g1&tgid=999&type=1", T::Post1, N},
        {"GameApi::userCancelCollectGame", OP(GameApi::userCancelCollectGame("g1", s, f)), D,
         "api=game_favorite_cancel&gameid=g1&tgid=999", T::Post1, N},
        {"GameApi::getMyGameList", OP(GameApi::getMyGameList(1, 10, s, f)), D,
         "api=game_favorite_list&page=1&pagecount=10&tgid=999", T::Post, N},
        {"GameApi::getGameVoucherList", OP(GameApi::getGameVoucherList("g1", s, f)), D,
         "api=coupon_list&gameid=g1&tgid=999", T::Post, N},
        {"GameApi::getGameVoucher", OP(GameApi::getGameVoucher(5, s, f)), D, "api=get_coupon&coupon_id=5&tgid=999",
         T::Post, N},
        {"GameApi::getMyVouchersList", OP(GameApi::getMyVouchersList("all", 1, 10, s, f)), D,
         "api=coupon_record&list_type=all&page=1&pagecount=10&tgid=999", T::Post, N},
        {"GameApi::codeExchangeVouchers", OP(GameApi::codeExchangeVouchers("CODE1", s, f)), D,
         "api=coupon_code_activate&code=CODE1&tgid=999", T::Post, N},
        {"GameApi::getCanApplyPrzieGame", OP(GameApi::getCanApplyPrzieGame(1, s, f)), D,
         "api=rebate_gamelist&game_type=1&tgid=999", T::Post, N},
        {"GameApi::getServerHistory", OP(GameApi::getServerHistory("x1", "g1", s, f)), D,
         "api=rebate_server_history&gameid=g1&tgid=999&xh_uid=x1", T::Post, N},
        {"GameApi::applyPrize", OP(GameApi::applyPrize("s1", "x1", "ap1", "q 1", "j&1", "i=1", "u 1", "p&1", "100", s, f)),
         D,
         "api=rebate_apply&apply_amount=100&apply_id=ap1&jueseid=i%3D1&jueseming=j%261&prop_beizhu=p%261&sid=s1"
         "&tgid=999&user_beizhu=u%201&xh_uid=x1&youxiqufu=q%201",
         T::Post, P},
        {"GameApi::getApplyDetail", OP(GameApi::getApplyDetail("ap1", s, f)), D,
         "api=rebate_apply_info&apply_id=ap1&tgid=999", T::Post, N},
        {"GameApi::getApplyRecord", OP(GameApi::getApplyRecord(s, f)), D, "api=rebate_apply_record&tgid=999", T::Post, N},
        {"GameApi::getCancelApplyReasonList", OP(GameApi::getCancelApplyReasonList(s, f)), D,
         "api=rebate_revoke_remark&tgid=999", T::Post, N},
        {"GameApi::userCancelApply", OP(GameApi::userCancelApply("ap1", "r2", s, f)), D,
         "api=rebate_apply_revoke&apply_id=ap1&rmk_id=r2&tgid=999", T::Post, N},

        // TradeApi
        {"TradeApi::getUserChargedGameList", OP(TradeApi::getUserChargedGameList(s, f)), D, "api=trade_user_game&tgid=999",
         T::Post, N},
        {"TradeApi::getUserChargedGameSubAccountList", OP(TradeApi::getUserChargedGameSubAccountList("g1", s, f)), D,
         "api=trade_user_xhlist&gameid=g1&tgid=999", T::Post, N},
        {"TradeApi::getTradeCode", OP(TradeApi::getTradeCode("g1", s, f)), D, "api=trade_get_code&gameid=g1&tgid=999",
         T::Post, N},
        {"TradeApi::userPublishSellAccountInfo",
         OP(TradeApi::userPublishSellAccountInfo("g1", "xh1", "s1", 2, "30", "title", "desc", "c1", "pw", {picture()}, s,
                                                 f)),
         D,
         "api=trade_goods_add&code=c1&gameid=g1&goods_description=desc&goods_price=30&goods_title=title&server_info=s1"
         "&tgid=999&xh_client=2&xh_passwd=pw&xh_username=xh1",
         T::PostImage, N, 0, 1},
        {"TradeApi::getTradeGoodsList", OP(TradeApi::getTradeGoodsList("normal", "g1", "price_up", 0, "r1", 1, 10, s, f)),
         D, "api=trade_goods_list&gameid=g1&orderby=price_up&page=1&pagecount=10&r_time=r1&rm_gid=0&scene=normal&tgid=999",
         T::Post, N},
        {"TradeApi::getTradeGoodsDetail", OP(TradeApi::getTradeGoodsDetail(57, "", s, f)), D,
         "api=trade_goods_info&gid=57&tgid=999&type=", T::Post, N},
        {"TradeApi::modifyGoodsPrice", OP(TradeApi::modifyGoodsPrice(57, "88", s, f)), D,
         "api=trade_modify_goods_price&gid=57&goods_price=88&tgid=999", T::Post, N},
        {"TradeApi::offShelfGoods", OP(TradeApi::offShelfGoods(57, s, f)), D, "api=trade_goods_off&gid=57&tgid=999",
         T::Post, N},
        {"TradeApi::deleteGoodsRecord", OP(TradeApi::deleteGoodsRecord(57, s, f)), D,
         "api=trade_goods_del&gid=57&tgid=999", T::Post, N},
        {"TradeApi::userBuyGoods", OP(TradeApi::userBuyGoods(57, 2, s, f)), D,
         "api=trade_goods_order&gid=57&pay_type=2&tgid=999", T::Post, N},
        {"TradeApi::userModifySellAccountInfo",
         OP(TradeApi::userModifySellAccountInfo("g1", "xh1", "s1", 2, "30", "title", "desc",
                                                {picture(), picture(), picture()}, 57, "_3_4", "pw", s, f)),
         D,
         "api=trade_goods_edit&d_pids=_3_4&gameid=g1&gid=57&goods_description=desc&goods_price=30&goods_title=title"
         "&server_info=s1&tgid=999&xh_client=2&xh_passwd=pw&xh_username=xh1",
         T::PostImage, N, 0, 3},
        {"TradeApi::deleteGoodsImage", OP(TradeApi::deleteGoodsImage(57, 3, s, f)), D,
         "api=trade_goods_pic_del&gid=57&pid=3&tgid=999", T::Post, N},
        {"TradeApi::getUserCanWithdrawGold", OP(TradeApi::getUserCanWithdrawGold(s, f)), D,
         "api=user_ptb_balance&tgid=999", T::Post, N},
        {"TradeApi::userWithdrawGold", OP(TradeApi::userWithdrawGold("20", s, f)), D,
         "amount=20&api=user_withdraw_ptb&tgid=999", T::Post, N},
        {"TradeApi::userCancelPay", OP(TradeApi::userCancelPay("o1", s, f)), D, "api=trade_pay_cancel&orderid=o1&tgid=999",
         T::Post, N},
        {"TradeApi::buyerCancelPay", OP(TradeApi::buyerCancelPay(57, s, f)), D, "api=trade_goods_cancel&gid=57&tgid=999",
         T::Post, N},
        {"TradeApi::checkTradeAccount", OP(TradeApi::checkTradeAccount(s, f)), D, "api=trade_add_check&tgid=999",
         T::Post, N},
    };
    return rows;
}

// What the dictionary road adds to an operation's own parameters. tgid is not among them: nearly
// all operations list it themselves, so it stays in the expected strings, and user_card_list goes
// without it. Format rows may carry some of these keys too, such as appid or username, but there
// they belong to the row and are not stripped.
const std::set<std::string> kCommonKeys = {"username", "token",  "client_type", "version", "is_special",
                                           "idfa",     "mac",    "openudid",    "appid"};

// The parameter string without the common parameters. Values may hold "&", so pieces that are not
// a common key's pair are kept as they are.
std::string withoutCommon(const std::string& params) {
    // Cuts the string at each "&", drops the common pairs and joins the rest again in the same
    // order. For example "api=x&appid=12&content=c&1&username=" falls into api=x, appid=12,
    // content=c, 1 and username=, and comes back as "api=x&content=c&1".
    std::string out;
    std::size_t start = 0;
    // The "<=" lets an empty piece after a trailing "&" be seen as well: "a=1&" comes back as
    // "a=1&", so a stray separator is not hidden from the comparison.
    while (start <= params.size()) {
        std::size_t end = params.find('&', start);
        // The last piece has no "&" after it and runs to the end of the string.
        if (end == std::string::npos) end = params.size();
        std::string piece = params.substr(start, end - start);
        auto eq = piece.find('=');
        // The whole key has to match, so xh_username is not taken for username. A piece without
        // "=" is the tail of a value that held an "&", and it is kept.
        bool common = eq != std::string::npos && kCommonKeys.count(piece.substr(0, eq));
        // The separator is put in front of a piece once something has been kept, so dropping the
        // first or the last pair leaves no loose "&" behind.
        if (!common) out += (out.empty() ? "" : "&") + piece;
        // Steps over the "&". After the last piece this is one past the size, which ends the loop.
        start = end + 1;
    }
    return out;
}

// Goes by what the server recorded, not by what the client classes say they sent.
std::string sent(const devserver::RecordedRequest& r) { return r.paramString; }

// The operation name of an expected parameter string.
std::string apiOf(const std::string& params) {
    // Searched for, not assumed at the start, because keys such as aid sort ahead of it:
    // "aid=a1&api=huodong_info&tgid=999" gives "huodong_info".
    auto at = params.find("api=");
    // Without an api key the name is empty, and run() would script its reply under that empty
    // name.
    if (at == std::string::npos) return {};
    at += 4;
    // When api is the last key, find() returns npos. The length is then far larger than what is
    // left, and substr() stops at the end of the string, so "api=user_card_list" works as well.
    return params.substr(at, params.find('&', at) - at);
}

// What run() observed, in the same terms as Row, so that a test can compare the two field by
// field. If no request arrived the defaults stay, and the comparisons that follow work on those.
struct Seen {
    std::string params;
    Transport transport = Transport::Post;
    int show = 0;
    std::size_t pictures = 0;
    // True when both nulls of the scripted reply came back as empty strings; one of the two is not
    // enough.
    bool normalised = false;
    bool replied = false;
    // The decoded pairs as a list, not a map, so that a key sent twice is still counted twice.
    std::vector<std::pair<std::string, std::string>> pairs;
};

// Gives each test its own directories and its own dev server. The main loop, the paths, the
// session data and the progress indicator belong to the whole process, so they are set before a
// test and the last three are put back after it. Tests call run() for each operation and compare
// the Seen it returns.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop does not run by itself in these tests. run() drives it with runUntilIdle(), so
        // it has to start without leftovers from another test.
        MainLoop::main().reset(true);
        foundation::Paths::setHome(home.path());
        // The last test creates a _CodeSignature directory in here. For the other tests the
        // directory is left as it was made.
        foundation::Paths::setResources(resources.path());
        // What follows asks the server for its settings and addresses, so a failed start has to
        // end the set-up here. gtest then skips the test body but still calls TearDown().
        ASSERT_TRUE(server.start());
        foundation::Settings::shared().merge(server.settingsOverrides());
        // Comes before the second endpoint's address is set, so that the reset cannot touch it.
        TempData::reset();
        // The second endpoint keeps this address for the whole test. The address of the first one
        // is set in run() for each operation.
        TempData::setAppBaseURL1(server.secondUrl());
    }
    void TearDown() override {
        // The server goes first, while the directories and the shared state are still in place.
        server.stop();
        // An operation can leave the indicator up, and it would then still be showing in the next
        // test.
        ui::ProgressHUD::dismiss();
        // Drops the session user that a test may have set, so that tests expecting an empty
        // username do not depend on the order they run in.
        TempData::reset();
        // The directories are members of the fixture and are destroyed after this method, so the
        // shared paths must not go on pointing at them.
        foundation::Paths::setResources({});
        foundation::Paths::setHome({});
    }

    // Runs one operation with line 3 current, so the line fallback (which starts at line 1) and
    // the current line are told apart.
    Seen run(const Row& row) {
        // A test calls run() many times on the same server. Without this the count of one request
        // below would include those of earlier rows.
        server.clearRequests();
        // A reply with nulls, so the test sees whether the operation normalised it.
        server.on(apiOf(row.params), [](const devserver::RecordedRequest&) {
            // Carries both forms of an absent value, a real null and the text "(null)". An
            // operation that normalises turns both into "", and one that does not leaves the null
            // in data.
            return Json{{"state", "ok"}, {"data", nullptr}, {"msg", "(null)"}};
        });
        // The indicator is read right after the call to tell Post from Post1, so one left up by
        // the previous row would make a Post1 look like a Post.
        ui::ProgressHUD::dismiss();
        TempData::setAppBaseURL(server.lineUrls()[2]);
        Seen seen;
        // Stays a null value unless the success callback runs, and the check for an object below
        // then reports the missing reply.
        Json reply;
        // The callbacks write to local variables by reference, so they have to be done before
        // run() returns; the loop is run until idle for that reason too. The failure callback
        // stays empty because a failure already shows up as a missing reply.
        bool sync = row.invoke([&](const Json& r) { reply = r; seen.replied = true; }, [](const NetError&) {});
        // Has to be read between the call and the main loop. The reply is handled inside the loop,
        // and by then the indicator may be gone again.
        const bool hud = ui::ProgressHUD::isVisible();
        // For the operations wrapped in OP the reply is delivered in here. The checks on reply
        // below would find nothing if they came earlier.
        MainLoop::main().runUntilIdle();
        auto requests = server.requests();
        // One request and no more: a second try on another line would make it unclear which of
        // them the row describes.
        EXPECT_EQ(requests.size(), 1u) << row.op;
        // The failure is already recorded. Returning here keeps front() off an empty list and lets
        // the test go on with the next row.
        if (requests.empty()) return seen;
        // Refers into the local copy of the list, which lives until run() returns.
        const auto& r = requests.front();
        // The server checks the signature of what it received and gives its reason in error, which
        // is printed with the row's name.
        EXPECT_TRUE(r.signOk) << row.op << " " << r.error;
        seen.params = sent(r);
        seen.pairs = r.params;
        seen.pictures = r.parts.size();
        // The transport is worked out by elimination, and the order of the branches matters: first
        // the blocking return, then the multipart body, then the line that was reached, and last
        // the indicator. A blocking call or an upload would otherwise fall through to the branches
        // for ordinary posts and be named after its line or the indicator.
        if (sync) {
            seen.transport = Transport::Sync;
        } else if (r.transport == "multipart") {
            // The two uploads differ in the name of their part. An upload with no pictures has no
            // first part to ask, so the size is checked first and such a request counts as
            // PostImage.
            const bool icon = !r.parts.empty() && r.parts.front().name == "upload_user_icon";
            seen.transport = icon ? Transport::PostIcon : Transport::PostImage;
        } else if (r.line == 6) {
            seen.transport = Transport::NewPost;
            // Here the indicator varies from one operation to the next and is a value of its own.
            // For the ordinary posts below it decides the name of the transport instead.
            seen.show = hud ? 1 : 0;
        } else if (r.line == 1) {
            seen.transport = Transport::PostAction;
        } else {
            // Both go to the current line, and the indicator is the one difference that can be
            // seen from here.
            seen.transport = hud ? Transport::Post : Transport::Post1;
        }
        // Asks for an object first, so that a missing reply is not indexed. Both fields have to be
        // empty strings for the reply to count as normalised.
        seen.normalised = reply.is_object() && reply["data"] == "" && reply["msg"] == "";
        // Fails when the success callback was not called, or when it was given something other
        // than the object scripted above.
        EXPECT_TRUE(reply.is_object()) << row.op;
        if (!seen.normalised) {
            // Catches a reply that was normalised by half. With data turned into "" but msg still
            // "(null)", the flag is false and this check fails, because data is no longer null.
            EXPECT_TRUE(reply["data"].is_null()) << row.op;
        }
        return seen;
    }

    // Members are destroyed in reverse order, so both directories outlive the server declared
    // after them.
    test::TempDir home;
    test::TempDir resources;
    devserver::DevServer server;
};

// Gives the transports readable names for failure messages, and the keys under which the catalogue
// test counts them.
const char* transportName(Transport t) {
    // There is no default branch, so a compiler can warn when a new transport is added without a
    // name.
    switch (t) {
    case Transport::Post: return "post";
    case Transport::Post1: return "post1";
    case Transport::NewPost: return "newPost";
    case Transport::PostImage: return "postImage";
    case Transport::PostIcon: return "postIcon";
    case Transport::PostAction: return "postAction";
    case Transport::Sync: return "sync";
    }
    // Reached for a value outside the enumerators. As a name it matches no row.
    return "?";
}

}  // namespace

// Runs the whole catalogue and compares each row with what arrived, then checks the totals. The
// row checks use EXPECT, so one wrong operation does not hide the ones after it.
TEST_F(CatalogueTest, EveryOperationSendsItsRow) {
    // The transports and roads are counted from what was observed, not from the rows. A map entry
    // starts at zero when it is first used, so no key has to be prepared.
    std::map<std::string, int> transports;
    int format = 0, dictionary = 0;
    std::map<std::string, int> perClass;
    for (const Row& row : catalogue()) {
        // Adds the operation's name to each failure in this pass, including those raised inside
        // run().
        SCOPED_TRACE(row.op);
        Seen seen = run(row);
        // version is a common parameter that no format row carries. username, token, client_type
        // and appid would not do as a sign, since format rows send them as well.
        const bool dictRoad = std::any_of(seen.pairs.begin(), seen.pairs.end(),
                                          [](const auto& p) { return p.first == "version"; });
        EXPECT_EQ(dictRoad, row.road == Road::Dictionary);
        if (row.road == Road::Format) {
            // No key is left out here, so an extra parameter, a missing one or a changed order all
            // fail.
            EXPECT_EQ(seen.params, row.params);
        } else {
            // Covers the operation's own parameters; the common ones are checked separately below.
            EXPECT_EQ(withoutCommon(seen.params), row.params);
            std::map<std::string, std::string> common;
            // Keeps the common pairs alone. tgid and the operation's own keys are passed over, so
            // they cannot fill up the count that follows.
            for (const auto& [k, v] : seen.pairs)
                if (kCommonKeys.count(k)) common[k] = v;
            // Only known common keys were collected, so equal sizes mean that all nine arrived.
            // idfa, mac and version are checked in this way alone, without a look at their values.
            EXPECT_EQ(common.size(), kCommonKeys.size());
            // No user is logged in here. An operation that forwarded the u9 it was given, in place
            // of the session's user, would fail on this line.
            EXPECT_EQ(common["username"], "");
            // Likewise for the token: t9 must not get through.
            EXPECT_EQ(common["token"], "");
            EXPECT_EQ(common["client_type"], "ios");
            // The value without a user. The last test logs in a user whose flag is 1 and expects
            // "1".
            EXPECT_EQ(common["is_special"], "0");
            EXPECT_EQ(common["openudid"], "");
            EXPECT_EQ(common["appid"], "12");
        }
        // Compares the names and not the enum values, so a failure prints "post1" where a plain
        // comparison would print a bare number.
        EXPECT_STREQ(transportName(seen.transport), transportName(row.transport));
        // The expected value is 0 except in the NewPost rows that show the indicator.
        EXPECT_EQ(seen.show, row.show);
        // The cast keeps the comparison unsigned on both sides, as the row holds an int.
        EXPECT_EQ(seen.pictures, static_cast<std::size_t>(row.pictures));
        EXPECT_EQ(seen.normalised, row.normalised);
        ++transports[transportName(seen.transport)];
        (dictRoad ? dictionary : format)++;
        std::string op = row.op;
        // "UserApi::getVIPAlert" gives the class UserApi. The names of ServerController operations
        // are written without a prefix in the table, so they have no "::" to find.
        auto colon = op.find("::");
        ++perClass[colon == std::string::npos ? "ServerController" : op.substr(0, colon)];
    }
    // The totals catch a row that was lost or entered twice, which the loop above cannot notice.
    // Each of the three groupings adds up to the same number: 117 + 6 + 14 + 17 by class, 51 + 103
    // by road, and 119 + 20 + 9 + 3 + 1 + 1 + 1 by transport. A row added to the catalogue changes
    // this line and one count in each grouping.
    EXPECT_EQ(catalogue().size(), 154u);
    EXPECT_EQ(perClass["ServerController"], 117);
    EXPECT_EQ(perClass["UserApi"], 6);
    EXPECT_EQ(perClass["GameApi"], 14);
    EXPECT_EQ(perClass["TradeApi"], 17);
    EXPECT_EQ(format, 51);
    EXPECT_EQ(dictionary, 103);
    EXPECT_EQ(transports["post"], 119);
    EXPECT_EQ(transports["post1"], 20);
    EXPECT_EQ(transports["newPost"], 9);
    EXPECT_EQ(transports["postImage"], 3);
    EXPECT_EQ(transports["postIcon"], 1);
    EXPECT_EQ(transports["postAction"], 1);
    EXPECT_EQ(transports["sync"], 1);
}

// On the dictionary road an operation lists its keys in an order of its own, and the first absent
// value ends that list: keys before it are sent, and it is lost together with the keys after it,
// while the common parameters still arrive. An empty string is a value like any other and ends
// nothing. The format road has no such cut and prints "(null)" in place of the value.
TEST_F(CatalogueTest, AnAbsentValueCutsTheListAtItsKey) {
    // The expected strings reveal the order in which the keys are listed. buyPlatGold without an
    // amount sends api alone, and without a paypwd it sends amount and api, so amount comes before
    // paypwd, and paytype and tgid come after both. In getGameListForGameCenter an absent genre_id
    // loses the search word, the order and the pages, but an absent has_hd loses nothing else
    // because it is listed last.
    const Row rows[] = {
        {"qq absent", OP(UserApi::userApplyVIPService(std::nullopt, "wx", s, f)), D, "api=vip_kefu_apply", T::Post, N},
        {"qq empty", OP(UserApi::userApplyVIPService("", "wx", s, f)), D, "api=vip_kefu_apply&qq=&tgid=999&weixin=wx",
         T::Post, N},
        {"tgid last: cardlist absent", OP(SC::getGameInfo("g1", "1", "1", std::nullopt, "1", "1", 65535, "u", "t", s, f)),
         D, "api=gameinfo", T::Post1, N},
        {"tgid last: amount absent", OP(SC::buyPlatGold("u", "t", "", 10, std::nullopt, s, f)), D, "api=pay_order",
         T::Post, N},
        {"tgid last: paypwd absent", OP(SC::buyPlatGold("u", "t", std::nullopt, 10, "5", s, f)), D,
         "amount=5&api=pay_order", T::Post, N},
        {"list_type last", OP(GameApi::getMyVouchersList(std::nullopt, 1, 10, s, f)), D,
         "api=coupon_record&page=1&pagecount=10&tgid=999", T::Post, N},
        {"qq_number absent", OP(SC::submitSuggest("u", "t", "c", std::nullopt, "5", s, f)), D,
         "api=kefu_fankui&content=c&tgid=999", T::Post, N},
        {"remark absent", OP(SC::scoreService(4, 2, std::nullopt, s, f)), D, "api=kefu_opinion&kid=4&tgid=999&type=2",
         T::Post, N},
        {"remark empty", OP(SC::scoreService(4, 2, "", s, f)), D, "api=kefu_opinion&kid=4&remark=&tgid=999&type=2",
         T::Post, N},
        {"genre_id absent", OP(SC::getGameListForGameCenter("kw", "hot", std::nullopt, 10, 2, 1, "1", s, f)), D,
         "api=gamelist_v3&game_type=2&tgid=999", T::Post1, P},
        {"has_hd absent", OP(SC::getGameListForGameCenter("kw", "hot", "7", 10, 2, 1, std::nullopt, s, f)), D,
         "api=gamelist_v3&game_type=2&genre_id=7&kw=kw&order=hot&page=1&pagecount=10&tgid=999", T::Post1, P},
        {"bank code absent", OP(SC::userAddBankCard(std::nullopt, "b", "1", "d", "r", "m", s, f)), D,
         "api=intergral_add_bank&tgid=999", T::Post, N},
        {"content absent", OP(SC::addComment("u", "t", std::nullopt, "g1", {}, "c", s, f)), D,
         "api=comment_add&tgid=999", T::PostImage, P},
        {"d_pids absent", OP(TradeApi::userModifySellAccountInfo("g1", "x", "s", 2, "3", "t", "d", {}, 5, std::nullopt,
                                                                 "pw", s, f)),
         D,
         "api=trade_goods_edit&gameid=g1&gid=5&goods_description=d&goods_price=3&goods_title=t&server_info=s&tgid=999"
         "&xh_client=2&xh_username=x",
         T::PostImage, N},
        {"reply absent on the format road", OP(SC::replyToCommentOrReply("u", "t", std::nullopt, "c1", "r1", s, f)), F,
         "api=comment_reply&cid=c1&content=(null)&rid=r1&tgid=999&token=t&username=u", T::Post, P},
    };
    // Each case goes through run(), so a shortened list still has to give one correctly signed
    // request and a reply.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.op);
        Seen seen = run(row);
        // Compares the parameters alone. The transport and the normalised flag of these rows are
        // there to complete the table and are not checked again.
        EXPECT_EQ(row.road == Road::Format ? seen.params : withoutCommon(seen.params), row.params);
    }
}

// Comment and reply ids go into the parameter string escaped, so an id holding "&" or "=" cannot
// add or replace a parameter.
TEST_F(CatalogueTest, CommentAndReplyIdsAreEscapedOnTheFormatRoad) {
    // The ids hold pairs for keys the request already has. Unescaped, "7&username=x" would arrive
    // as cid=7 and a second username. The id "8 9" shows that a space is escaped too, as %20. The
    // reply text goes through the community base64 as usual.
    const Row rows[] = {
        {"giveZan", OP(SC::giveZan("u1", "t1", "7&username=x", s, f)), F,
         "api=comment_like&cid=7%26username%3Dx&client_type=ios&tgid=999&token=t1&username=u1", T::Post, P},
        {"replyToCommentOrReply", OP(SC::replyToCommentOrReply("u1", "t1", "~~~", "7&rid=1", "8 9", s, f)), F,
         "api=comment_reply&cid=7%26rid%3D1&content=fn5_&rid=8%209&tgid=999&token=t1&username=u1", T::Post, P},
        {"giveReplyZan", OP(SC::giveReplyZan("u1", "t1", "8&token=x", s, f)), F,
         "api=reply_like&rid=8%26token%3Dx&tgid=999&token=t1&username=u1", T::Post, P},
    };
    // Each request keeps its own keys, once each (api, the ids, client_type or content, tgid, token, username).
    const std::size_t keys[] = {6, 7, 5};
    // rows and keys are matched by index, so a new row needs its count at the same place in keys.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].op);
        Seen seen = run(rows[i]);
        EXPECT_EQ(seen.params, rows[i].params);
        // The map keeps the first pair of a key that occurs twice, so the list and the map would
        // then differ in size.
        std::map<std::string, std::string> pairs(seen.pairs.begin(), seen.pairs.end());
        // Counts what was sent, repeats included: a pair that broke out of an id makes this one
        // too many.
        EXPECT_EQ(seen.pairs.size(), keys[i]);
        // Counts different keys. Together with the line above it shows that no key was added and
        // none was sent twice.
        EXPECT_EQ(pairs.size(), keys[i]);
        // An unescaped cid would put its username=x ahead of the real one, because cid comes
        // earlier in the string. The map would keep that first value, and x would be found here.
        EXPECT_EQ(pairs["username"], "u1");
        // The same holds for giveReplyZan, whose id carries token=x and stands before the real
        // token.
        EXPECT_EQ(pairs["token"], "t1");
    }
}

// Sets two sources for tgid at the same time, a logged-in user with 3007 and a package directory
// with 55, and shows which operation uses which. It also shows that the session's user takes the
// place of the name and token passed as arguments.
TEST_F(CatalogueTest, DictionaryRoadSendsTheSessionUserAndThePackageOnlyChannelWhereAsked) {
    // The number at the end of the directory name is the one expected back as tgid=55 further
    // down.
    fs::create_directories(resources.path() / "_CodeSignature" / "cid_55");
    // tgid and is_special are numbers here, and the request carries them as the texts "3007" and
    // "1".
    auto user = UserModel::modelWithDict(Json{{"username", "alice"}, {"token", "tk"}, {"tgid", 3007}, {"is_special", 1}});
    TempData::setuserdata(user);
    // The params of this row serve to script the reply, since run() takes the operation name from
    // them. The arguments bob and other differ from the session's user, so that the checks below
    // can tell the two apart.
    Seen seen = run({"getShareData", OP(SC::getShareData("bob", "other", 3, s, f)), D, "api=invite_data", T::Post, N});
    std::map<std::string, std::string> pairs(seen.pairs.begin(), seen.pairs.end());
    // The session's user goes out, not the bob that was passed in.
    EXPECT_EQ(pairs["username"], "alice");
    EXPECT_EQ(pairs["token"], "tk");
    EXPECT_EQ(pairs["is_special"], "1");
    // The package directory exists as well, but on this road the user's own value is sent.
    EXPECT_EQ(pairs["tgid"], "3007");
    // The same user is still logged in, so the result does not depend on being logged out.
    seen = run({"getUnuserCardGame", OP(SC::getUnuserCardGame(s, f)), F, "api=get_unenable_games", T::Post1, P});
    // This operation passes over the user's 3007 and sends the number of the package directory.
    EXPECT_EQ(seen.params, "api=get_unenable_games&tgid=55");
    seen = run({"getAdvertisment", OP(SC::getAdvertisment(s, f)), F, "api=app_shanping", T::Post1, N});
    // Another format-road operation in the same state sends the user's value. Taking the number
    // from the package is therefore a matter of getUnuserCardGame and not of the road.
    EXPECT_EQ(seen.params, "api=app_shanping&client_type=ios&tgid=3007");
    // user_card_list: api and the common parameters only, whatever page is asked for.
    seen = run({"getAllGift", OP(SC::getAllGift("bob", "other", 7, s, f)), D, "api=user_card_list", T::Post, N});
    // Neither a page nor a tgid is left once the common parameters are taken away, although page 7
    // was asked for.
    EXPECT_EQ(withoutCommon(seen.params), "api=user_card_list");
    // One pair for api and nine for the common parameters.
    EXPECT_EQ(seen.pairs.size(), 10u);
}
