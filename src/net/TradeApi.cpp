/*
 * Turns each account-trading action into one request: a method lists its fields,
 * RequestRoad::dictionary packs them, and RequestRoad::send takes the result with a Call and the
 * two callbacks. The "api" value selects the operation, and "tgid" is read afresh from
 * RequestRoad::gettgid() on each call, so a changed value reaches the next request. Publishing and
 * editing a listing use the PostImage transport and carry images; the other methods use Post.
 * Nothing is stored here between calls, and results reach the caller only through the callbacks.
 */
#include "net/TradeApi.h"

#include <string>
#include <utility>

namespace {

// Packs the transport and any images into the Call that send expects. images defaults to an empty
// vector, so plain posts name only the transport. It is taken by value and moved on, so a caller
// that moves its vector in avoids copying the list.
Call via(Transport transport, std::vector<ui::ImagePtr> images = {}) {
    Call c;
    c.transport = transport;
    c.images = std::move(images);
    return c;
}

// Gives plain decimal text, because the integer fields are put in the dictionary as strings. Zero
// becomes "0" and -1 becomes "-1", so neither is treated as a missing value.
std::string num(std::int32_t v) { return std::to_string(v); }

}  // namespace

void TradeApi::getUserChargedGameList(Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_user_game"}, {"tgid", RequestRoad::gettgid()}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// Same request shape as getTradeCode, with gameid as the only extra field; the "api" value alone
// tells them apart.
void TradeApi::getUserChargedGameSubAccountList(OptText gameid, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_user_xhlist"}, {"tgid", RequestRoad::gettgid()},
                                               {"gameid", gameid}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

void TradeApi::getTradeCode(OptText gameid, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_get_code"}, {"tgid", RequestRoad::gettgid()},
                                               {"gameid", gameid}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// Images go into the Call, not the dictionary, so the fields hold only text. PostImage is used
// even when imgAry is empty. A new listing has no gid to send; it carries code instead, which the
// edit request does not.
void TradeApi::userPublishSellAccountInfo(OptText gameid, OptText xh_username, OptText server_info,
                                          std::int32_t xh_client, OptText goods_price, OptText goods_title,
                                          OptText goods_description, OptText code, OptText xh_passwd,
                                          std::vector<ui::ImagePtr> imgAry, Success success, Failure failure) {
    // imgAry, success and failure are moved from, so they must not be read after this statement.
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_goods_add"}, {"tgid", RequestRoad::gettgid()},
                                               {"gameid", gameid}, {"xh_username", xh_username},
                                               {"server_info", server_info}, {"xh_client", num(xh_client)},
                                               {"goods_price", goods_price}, {"goods_title", goods_title},
                                               {"goods_description", goods_description}, {"code", code},
                                               {"xh_passwd", xh_passwd}}),
                      via(Transport::PostImage, std::move(imgAry)), std::move(success), std::move(failure));
}

// rm_gid is always sent, since an integer cannot be absent: passing 0 sends "0". page comes before
// pagecount, and orderBy goes out under the lower-case key "orderby".
void TradeApi::getTradeGoodsList(OptText scene, OptText gameid, OptText orderBy, std::int32_t rm_gid, OptText r_time,
                                 std::int32_t page, std::int32_t pagecount, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_goods_list"}, {"tgid", RequestRoad::gettgid()},
                                               {"scene", scene}, {"gameid", gameid}, {"page", num(page)},
                                               {"pagecount", num(pagecount)}, {"orderby", orderBy},
                                               {"rm_gid", num(rm_gid)}, {"r_time", r_time}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

void TradeApi::getTradeGoodsDetail(std::int32_t gid, OptText type, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_goods_info"}, {"tgid", RequestRoad::gettgid()},
                                               {"gid", num(gid)}, {"type", type}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// price is sent as "goods_price", the same key that publishing and editing use, so a renamed
// parameter must not change the key.
void TradeApi::modifyGoodsPrice(std::int32_t gid, OptText price, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_modify_goods_price"}, {"tgid", RequestRoad::gettgid()},
                                               {"gid", num(gid)}, {"goods_price", price}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

void TradeApi::offShelfGoods(std::int32_t gid, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_goods_off"}, {"tgid", RequestRoad::gettgid()},
                                               {"gid", num(gid)}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// Sends the same fields as offShelfGoods; only "trade_goods_del" in place of "trade_goods_off"
// makes it a deletion, so take care when copying either one.
void TradeApi::deleteGoodsRecord(std::int32_t gid, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_goods_del"}, {"tgid", RequestRoad::gettgid()},
                                               {"gid", num(gid)}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// gid comes before pay_type, and both are integers, so a swap would order a different item without
// a compile error.
void TradeApi::userBuyGoods(std::int32_t gid, std::int32_t pay_type, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_goods_order"}, {"tgid", RequestRoad::gettgid()},
                                               {"gid", num(gid)}, {"pay_type", num(pay_type)}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// Edits the listing named by gid, which stands after the images in the parameter list. d_pids is
// forwarded as one ready-made text, so the caller builds it. imgAry takes the same PostImage path
// as in userPublishSellAccountInfo.
void TradeApi::userModifySellAccountInfo(OptText gameid, OptText xh_username, OptText server_info,
                                         std::int32_t xh_client, OptText goods_price, OptText goods_title,
                                         OptText goods_description, std::vector<ui::ImagePtr> imgAry,
                                         std::int32_t gid, OptText d_pids, OptText xh_passwd, Success success,
                                         Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_goods_edit"}, {"tgid", RequestRoad::gettgid()},
                                               {"gameid", gameid}, {"xh_username", xh_username},
                                               {"server_info", server_info}, {"xh_client", num(xh_client)},
                                               {"goods_price", goods_price}, {"goods_title", goods_title},
                                               {"goods_description", goods_description}, {"gid", num(gid)},
                                               {"d_pids", d_pids}, {"xh_passwd", xh_passwd}}),
                      via(Transport::PostImage, std::move(imgAry)), std::move(success), std::move(failure));
}

// Handles one picture per call, named by its listing and its own pid. gid comes first, and both
// are integers.
void TradeApi::deleteGoodsImage(std::int32_t gid, std::int32_t pid, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_goods_pic_del"}, {"tgid", RequestRoad::gettgid()},
                                               {"gid", num(gid)}, {"pid", num(pid)}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

void TradeApi::getUserCanWithdrawGold(Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "user_ptb_balance"}, {"tgid", RequestRoad::gettgid()}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// amount is forwarded exactly as given, so its number format is fixed by the caller.
void TradeApi::userWithdrawGold(OptText amount, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "user_withdraw_ptb"}, {"tgid", RequestRoad::gettgid()},
                                               {"amount", amount}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// Cancels by orderid, while buyerCancelPay cancels by gid through a different "api" value; the two
// ids are not interchangeable.
void TradeApi::userCancelPay(OptText orderid, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_pay_cancel"}, {"tgid", RequestRoad::gettgid()},
                                               {"orderid", orderid}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

void TradeApi::buyerCancelPay(std::int32_t gid, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_goods_cancel"}, {"tgid", RequestRoad::gettgid()},
                                               {"gid", num(gid)}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// Only the tgid identifies whom the check is for, so the caller passes nothing but callbacks.
void TradeApi::checkTradeAccount(Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "trade_add_check"}, {"tgid", RequestRoad::gettgid()}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}
