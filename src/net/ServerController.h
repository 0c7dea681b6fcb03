/*
 * Gathers the platform's account, game, community and recycling requests as static functions on
 * one class, which declares no data members here, so callers need no instance and nothing is kept
 * in it between calls. Inputs come first and the Success and Failure callbacks last;
 * synchronousLogin is the exception, handing its reply back as the return value. Some groups take
 * username and token from the caller, while the task, points, user home page, question and
 * recycling groups have no such parameters. Many neighbouring parameters share one type, so their
 * order is the main thing to check when adding or changing a call.
 */
#pragma once
// The platform server's operations for sign-in and accounts, the shell, customer service, the
// catalogue and game detail, welfare, rebates and transfers, tasks and points, the community and
// recycling. Each builds its parameter string, has it signed and wrapped, hands it to its transport
// and returns at once; the reply comes back through the two callbacks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/NetTypes.h"
#include "net/RequestRoad.h"
#include "platform/ui/Image.h"

// Public inheritance makes the road's own public helpers reachable through this class too. As
// described below, communityBase64 turns ">>>" into "Pj4_", because its plain Base64 is "Pj4+".
// That is not URL-safe Base64, where "_" stands for "/", so a URL-safe decoder would misread the
// text.
class ServerController : public RequestRoad {
public:
    // Free-text encoders of the operations below (the URL encoding and plain Base64 are the road's).
    // Percent-escaping against the characters a URL query allows (bank-card texts).
    static std::string queryEscapedString(const std::string& text);
    // Base64 of the text with every "+" turned into "_" (comments, replies, questions, answers).
    static std::string communityBase64(const std::string& text);

    // Sign-in, registration, codes and passwords
    static void loginWithUsername(OptText username, OptText psd, OptText device_id, OptText clientid,
                                  Success success, Failure failure);
    // The first four inputs match loginWithUsername in order, with mob added after them. All five
    // are OptText, so two swapped arguments still compile.
    static void userRegister(OptText username, OptText psd, OptText device_id, OptText clientid, OptText mob,
                             Success success, Failure failure);
    // auth sits where loginWithUsername has psd, and the types are the same, so the compiler
    // cannot tell one credential from the other. synchronousLogin takes the same four inputs but
    // holds up its calling thread; prefer this one where the thread must stay responsive, such as
    // a UI thread. A value returned by synchronousLogin only means a reply arrived, so its content
    // still has to be checked for the login result.
    static void loginByAuth(OptText username, OptText auth, OptText device_id, OptText client_id, Success success,
                            Failure failure);
    // Blocks until the reply or the time-out; the parsed reply, or nothing when none came.
    static std::optional<Json> synchronousLogin(OptText username, OptText auth, OptText device_id, OptText client_id);
    // Looks the account up by username alone; getMobCode is the variant that is given a mobile
    // number.
    static void getCodeByUsername(OptText username, Success success, Failure failure);
    // is_check is text rather than a bool, so the caller supplies the exact value to be sent.
    static void getMobCode(OptText mobile, OptText is_check, Success success, Failure failure);
    // The order differs from userRegister: password comes first, there is no username, and mob is
    // followed by code. Copying an argument list from one to the other can compile and still send
    // values under the wrong keys.
    static void userRegisterByMobile(OptText password, OptText device_id, OptText clientid, OptText mob, OptText code,
                                     Success success, Failure failure);
    // Names the account by username, while getBackPsdByMobile names it by mobile number; both then
    // take code and newpwd in the same order.
    static void modifyPsdByCode(OptText username, OptText code, OptText newpwd, Success success, Failure failure);
    static void getBackPsdByMobile(OptText mobile, OptText code, OptText newpwd, Success success, Failure failure);
    // Has exactly the same signature as modifyPsdByCode, so only the function name decides which
    // password operation receives newpwd.
    static void modifyPayPsdByCode(OptText username, OptText code, OptText newpwd, Success success, Failure failure);

    // Account safety, user record, mobile binding, nickname and icon
    static void getAccountSafeInfo(OptText username, OptText token, Success success, Failure failure);
    // Six texts of one type stand in a row here, so the argument order is the only thing that
    // keeps the identity fields, mob and paypassword apart.
    static void setAccountSafeInfo(OptText username, OptText token, OptText sfzname, OptText sfzid, OptText mob,
                                   OptText paypassword, Success success, Failure failure);
    static void getUserInfo(OptText username, OptText token, Success success, Failure failure);
    // code comes before mobile, the reverse of getBackPsdByMobile, and swapping the two compiles.
    static void bondMobile(OptText username, OptText token, OptText code, OptText mobile, Success success,
                           Failure failure);
    // Takes no mobile number, so the caller cannot say which number is to be released; only the
    // account and the code are given.
    static void unbondMobile(OptText username, OptText token, OptText code, Success success, Failure failure);
    static void changeNickname(OptText username, OptText token, OptText nick, Success success, Failure failure);
    // Accepts a single image, unlike addComment, which takes a vector of them.
    static void changeUsericon(OptText username, OptText token, ui::ImagePtr img, Success success, Failure failure);

    // Share data, splash ad and endpoint line
    static void getShareData(OptText username, OptText token, std::int32_t invite_type, Success success,
                             Failure failure);
    static void getAdvertisment(Success success, Failure failure);
    // The call returns before the outcome is known, so a request issued straight after it may go
    // out before the change has settled. Put work that depends on the new line in the success
    // callback.
    static void changeNetLine(Success success, Failure failure);

    // Customer service
    static void getService(Success success, Failure failure);
    static void getSuggestQuestionType(Success success, Failure failure);
    static void submitSuggest(OptText username, OptText token, OptText content, OptText qq_number, OptText cate_id,
                              Success success, Failure failure);
    static void getNeedScoreServiceList(Success success, Failure failure);
    // kid and type are neighbouring integers, so a swapped pair passes the compiler unnoticed.
    static void scoreService(std::int32_t kid, std::int32_t type, OptText remark, Success success, Failure failure);

    // Home pages, app settings and version
    static void getNavAndInvitationShowStatus(Success success, Failure failure);
    static void getViewData(Success success, Failure failure);
    static void getVersion(Success success, Failure failure);
    // Like its discount and H5 siblings, this takes a page but no pagecount, so the caller cannot
    // set an amount per page.
    static void getHomeBTAllData(std::int32_t page, Success success, Failure failure);
    static void getHomeDiscountAllData(std::int32_t page, Success success, Failure failure);
    static void getHomeH5AllData(std::int32_t page, Success success, Failure failure);

    // Game lists, genres, search, collections and open servers
    static void getGameGenre(Success success, Failure failure);
    // The integers run pagecount, game_type, page, with has_hd after them. The third text is
    // genre_id here but index_tutui in getGameList, so the two argument lists are not
    // interchangeable.
    static void getGameListForGameCenter(OptText kw, OptText order, OptText genre_id, std::int32_t pagecount,
                                         std::int32_t game_type, std::int32_t page, OptText has_hd,
                                         Success success, Failure failure);
    static void getGameList(OptText kw, OptText order, OptText index_tutui, OptText genre_id, std::int32_t pagecount,
                            std::int32_t game_type, std::int32_t page, Success success, Failure failure);
    // pagecount comes before page here, and gameType is last; all three are plain integers.
    static void getRankGameList(std::int32_t pagecount, std::int32_t page, std::int32_t gameType, Success success,
                                Failure failure);
    // gameType is text in this search, whereas the list calls around it take an integer, so a
    // caller sharing one value between them has to convert it. page comes before pagecount.
    static void getBTAndDiscountGameSearch(OptText kw, OptText gameType, std::int32_t page, std::int32_t pagecount,
                                           Success success, Failure failure);
    // The pair is pagecount, page here but page, pagecount in getBoutiqueGame. For page 1 with a
    // pagecount of 20, write getNormalGame(20, 1, ...) and getBoutiqueGame(1, 20, ...); the wrong
    // order asks for page 20 with a pagecount of 1.
    static void getNormalGame(std::int32_t pagecount, std::int32_t page, Success success, Failure failure);
    static void getBoutiqueGame(std::int32_t page, std::int32_t pagecount, Success success, Failure failure);
    static void getCollectGame(OptText id, Success success, Failure failure);
    static void getServerList(OptText dt, std::int32_t page, std::int32_t pagecount, std::int32_t game_type,
                              Success success, Failure failure);

    // Game detail and its comments
    static void getGameInfo(OptText gameid, OptText serverlist, OptText newslist, OptText cardlist,
                            OptText like_games, OptText gonglv_list, std::uint16_t localport, OptText username,
                            OptText token, Success success, Failure failure);
    // username and token follow the paging values here, while getReplyList and getCommentDetail
    // put them first.
    static void getCommentList(OptText gameid, std::int32_t page, std::int32_t pagecount, OptText username,
                               OptText token, Success success, Failure failure);

    // Gifts, coupons, first charge and the gold purchase
    static void getAllGift(OptText username, OptText token, std::int32_t page, Success success, Failure failure);
    // cardid leads and the account follows, but getGiftByTaohao puts the account first and cardid
    // third. Since these are all OptText, check the order when switching between the two.
    static void getGift(OptText cardid, OptText username, OptText token, OptText gameid, Success success,
                        Failure failure);
    static void getGiftByTaohao(OptText username, OptText token, OptText cardid, Success success, Failure failure);
    static void getMyMobCoupon(OptText username, OptText token, Success success, Failure failure);
    static void getMobFirstChargeGameList(OptText username, OptText token, Success success, Failure failure);
    // coupon_id comes before gameid, and both are texts.
    static void getCouponCard(OptText username, OptText token, OptText coupon_id, OptText gameid, Success success,
                              Failure failure);
    static void getFirstCharge(OptText username, OptText token, OptText gameid, Success success, Failure failure);
    // Shares its signature with getFirstCharge, so a call to the wrong one compiles; the name
    // alone separates the two operations.
    static void getMobFirstCharge(OptText username, OptText token, OptText gameid, Success success, Failure failure);
    static void getMobPhoneTest(OptText username, OptText token, Success success, Failure failure);
    static void getUnuserCardGame(Success success, Failure failure);
    // paytype is an integer but amount is text, so number formatting is settled by the caller.
    // Returning from this call says nothing about the purchase; only the callbacks do.
    static void buyPlatGold(OptText username, OptText token, OptText paypwd, std::int32_t paytype, OptText amount,
                            Success success, Failure failure);

    // Activities and announcements
    static void getActList(std::int32_t page, std::int32_t pagecount, Success success, Failure failure);
    static void getActDetail(OptText aid, Success success, Failure failure);
    static void getActAnnouncement(std::int32_t page, std::int32_t pagecount, Success success, Failure failure);

    // Prize applications
    static void getApplyPrizeDetail(OptText username, OptText token, OptText aid, std::int32_t game_type,
                                    Success success, Failure failure);
    static void getCanApplyPrzieGame(OptText username, OptText token, std::int32_t game_type, Success success,
                                     Failure failure);
    static void getCanApplyPrzieGameTip(OptText username, OptText token, std::int32_t game_type, Success success,
                                        Failure failure);
    // Ten texts precede game_type, including day and total, which the caller must already have
    // formatted. Keep call sites in step whenever this list changes, since a shifted argument
    // compiles.
    static void applyPrize(OptText username, OptText token, OptText gameid, OptText day, OptText total,
                           OptText youxiqufu, OptText jueseming, OptText jueseid, OptText user_beizhu,
                           OptText xh_username, std::int32_t game_type, Success success, Failure failure);
    static void submitCheckApplyPrize(OptText username, OptText token, OptText aid, OptText fankui_shuoming,
                                      OptText fankui_email, std::int32_t gameType, Success success, Failure failure);

    // Game transfers and transfer points
    static void getMoveGameList(OptText username, OptText token, Success success, Failure failure);
    static void moveGameDetail(OptText username, OptText token, OptText gameid, Success success, Failure failure);
    // Works from index_id, as do submitMoveGameApply and applyMoveGameRecordDetail, while
    // moveGameDetail takes gameid. Both are OptText, so one passed for the other is not caught.
    static void moveGameSubmitInfo(OptText username, OptText token, OptText index_id, Success success,
                                   Failure failure);
    // The two name and id pairs run in opposite orders: rolename comes before role_id, but xh_uid
    // comes before xh_username.
    static void submitMoveGameApply(OptText username, OptText token, OptText index_id, OptText servername,
                                    OptText rolename, OptText role_id, OptText xh_uid, OptText xh_username,
                                    Success success, Failure failure);
    static void applyMoveGameRecordDetail(OptText username, OptText token, OptText index_id, Success success,
                                          Failure failure);
    static void moveGamePointRecord(OptText username, OptText token, std::int32_t page, std::int32_t pagecount,
                                    Success success, Failure failure);

    // Task centre, sign-in and task rewards
    static void getTaskCenterData(Success success, Failure failure);
    static void getSignTaskData(Success success, Failure failure);
    // Has no date parameter, so a caller cannot ask for any other day.
    static void userSignToday(Success success, Failure failure);
    static void getNewUserTaskData(Success success, Failure failure);
    static void getDailyTaskData(Success success, Failure failure);
    static void getAchieveTaskData(Success success, Failure failure);
    static void finishAppointNewUserTaskData(OptText type, Success success, Failure failure);
    // tid and task_info are both integers, with tid first.
    static void getTaskPrize(std::int32_t tid, std::int32_t task_info, Success success, Failure failure);
    static void getLimitTimeTaskData(Success success, Failure failure);
    // Only tid is passed, with no flag to choose between taking the task and taking the prize, so
    // the caller cannot state which one it expects.
    static void getLimitTimeTaskOrPrize(std::int32_t tid, Success success, Failure failure);
    static void refreshRestOfPoint(Success success, Failure failure);

    // Points shop, bank card, withdrawal and points ledger
    static void getPointShopData(Success success, Failure failure);
    // There is no quantity parameter, so one call names one gid and nothing more.
    static void pointExchangeGoods(std::int32_t gid, Success success, Failure failure);
    static void getUserMobAndBankData(Success success, Failure failure);
    // Pass the texts unescaped, since queryEscapedString serves this group's operations. Escaping
    // beforehand would do it twice: "%" becomes "%25" and then "%2525".
    static void userAddBankCard(OptText code, OptText bank_name, OptText bank_num, OptText bank_detail,
                                OptText real_name, OptText mobile, Success success, Failure failure);
    static void getPointWithdrawData(Success success, Failure failure);
    static void withdrawPoint(OptText amount, Success success, Failure failure);
    static void getPointDetail(std::int32_t page, std::int32_t pagecount, Success success, Failure failure);

    // Comments, replies and likes
    static void addComment(OptText username, OptText token, OptText content, OptText gameid,
                           std::vector<ui::ImagePtr> imgAry, OptText cid, Success success, Failure failure);
    static void getCommentDetail(OptText username, OptText token, OptText cid, OptText statltics, OptText reply_list,
                                 std::int32_t page, std::int32_t pagecount, Success success, Failure failure);
    static void giveZan(OptText username, OptText token, OptText cid, Success success, Failure failure);
    // content is given as plain text, because replies are among the texts communityBase64 encodes;
    // encoding it first would wrap it twice. cid and rid are neighbouring texts, cid first.
    static void replyToCommentOrReply(OptText username, OptText token, OptText content, OptText cid, OptText rid,
                                      Success success, Failure failure);
    static void getModifyCommentInfo(OptText username, OptText token, OptText cid, Success success, Failure failure);
    static void deleteCommentImage(OptText username, OptText token, OptText cid, OptText pic_id, Success success,
                                   Failure failure);
    static void getCommentCheckState(OptText username, OptText token, OptText cid, OptText verify_status,
                                     Success success, Failure failure);
    static void getReplyList(OptText username, OptText token, OptText cid, std::int32_t page, std::int32_t pagecount,
                             Success success, Failure failure);
    // Three integers stand together as page, pagecount, uid, and top after them is text.
    static void getCommentIncome(OptText username, OptText token, std::int32_t page, std::int32_t pagecount,
                                 std::int32_t uid, OptText top, Success success, Failure failure);
    // Takes rid, where giveZan takes cid; both are texts, so the wrong id compiles.
    static void giveReplyZan(OptText username, OptText token, OptText rid, Success success, Failure failure);

    // Messages and invitations
    static void getInteractionMessage(OptText username, OptText token, std::int32_t page, std::int32_t pagecount,
                                      Success success, Failure failure);
    static void shareGameSuccess(OptText username, OptText token, OptText gameid, std::int32_t type,
                                 Success success, Failure failure);

    // User home pages, labels, ranking and tracks
    static void getUserHomeData(Success success, Failure failure);
    // uid is text here but an integer in getOtherUserTrack and getMoreUserAnswerList.
    static void getOtherUserHomeData(OptText uid, Success success, Failure failure);
    static void getUserHomeStyleLabels(Success success, Failure failure);
    // The labels travel as one text, not a vector, so the caller has to join the ids before
    // calling.
    static void saveUserHomeStyleLabels(OptText label_ids, Success success, Failure failure);
    static void getUserRank(OptText type, Success success, Failure failure);
    static void getUserTrack(std::int32_t page, std::int32_t pagecount, Success success, Failure failure);
    // uid comes last, after page and pagecount, but it comes first in getMoreUserAnswerList and
    // getUserCanAnswerGameList. For user 7, page 1 and pagecount 20, this takes (1, 20, 7) and
    // those take (7, 1, 20).
    static void getOtherUserTrack(std::int32_t page, std::int32_t pagecount, std::int32_t uid, Success success,
                                  Failure failure);
    static void getShareUserHomeInfo(Success success, Failure failure);

    // Game questions and answers
    static void userAskGameQuestion(OptText gameid, OptText content, Success success, Failure failure);
    static void getGameQuestionList(OptText gameid, std::int32_t answer_list, std::int32_t page,
                                    std::int32_t pagecount, Success success, Failure failure);
    // Give the answer as plain text; answers are among the texts communityBase64 encodes.
    static void userAnswerGameQuestion(std::int32_t qid, OptText content, Success success, Failure failure);
    static void getGameQuestionDetail(std::int32_t qid, std::int32_t page, std::int32_t pagecount, Success success,
                                      Failure failure);
    static void getUserAskAndAnswerCenterData(std::int32_t page, std::int32_t pagecount, Success success,
                                              Failure failure);
    static void getMoreUserAnswerList(std::int32_t uid, std::int32_t page, std::int32_t pagecount, Success success,
                                      Failure failure);
    static void getUserCanAnswerGameList(std::int32_t uid, std::int32_t page, std::int32_t pagecount,
                                         Success success, Failure failure);
    static void getUserQuesData(std::int32_t page, std::int32_t pagecount, Success success, Failure failure);

    // Sub-account recycling and the bound bank card
    static void getUserSubAccountList(OptText gameid, Success success, Failure failure);
    // type sits between gameid and xh_username. Its integer type means that leaving it out fails
    // to compile instead of shifting the texts.
    static void recoveryUserSubAccount(OptText gameid, std::int32_t type, OptText xh_username, Success success,
                                       Failure failure);
    static void getBankCardInfo(Success success, Failure failure);
    static void getUserRecoveryRecord(std::int32_t page, std::int32_t pagecount, Success success, Failure failure);
};
