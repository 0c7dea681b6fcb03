/*
 * Declares static calls that hold no object state. Request values come first and a Success and a
 * Failure handler last, and since every method returns void, the return value tells a caller
 * nothing about the outcome. Numeric ids such as gid and pid travel as std::int32_t, while prices
 * and the withdrawal amount travel as OptText.
 */
#pragma once
// Server operations of account trading: listings with their screenshots, purchases, trade records
// and the gold a seller can withdraw.
#include <cstdint>
#include <vector>

#include "net/NetTypes.h"
#include "net/RequestRoad.h"
#include "platform/ui/Image.h"

class TradeApi {
public:
    static void getUserChargedGameList(Success success, Failure failure);
    static void getUserChargedGameSubAccountList(OptText gameid, Success success, Failure failure);
    static void getTradeCode(OptText gameid, Success success, Failure failure);
    // Many neighbouring parameters share the type OptText, so two swapped arguments still compile;
    // check the order at each call. imgAry is taken by value, so a caller that is done with its
    // list can move it in.
    static void userPublishSellAccountInfo(OptText gameid, OptText xh_username, OptText server_info,
                                           std::int32_t xh_client, OptText goods_price, OptText goods_title,
                                           OptText goods_description, OptText code, OptText xh_passwd,
                                           std::vector<ui::ImagePtr> imgAry, Success success, Failure failure);
    // page and pagecount are both plain integers side by side, and swapping them compiles without
    // a warning.
    static void getTradeGoodsList(OptText scene, OptText gameid, OptText orderBy, std::int32_t rm_gid, OptText r_time,
                                  std::int32_t page, std::int32_t pagecount, Success success, Failure failure);
    static void getTradeGoodsDetail(std::int32_t gid, OptText type, Success success, Failure failure);
    static void modifyGoodsPrice(std::int32_t gid, OptText price, Success success, Failure failure);
    static void offShelfGoods(std::int32_t gid, Success success, Failure failure);
    static void deleteGoodsRecord(std::int32_t gid, Success success, Failure failure);
    static void userBuyGoods(std::int32_t gid, std::int32_t pay_type, Success success, Failure failure);
    // The order differs from userPublishSellAccountInfo: there is no code parameter, gid and
    // d_pids follow the images, and xh_passwd comes after those.
    static void userModifySellAccountInfo(OptText gameid, OptText xh_username, OptText server_info,
                                          std::int32_t xh_client, OptText goods_price, OptText goods_title,
                                          OptText goods_description, std::vector<ui::ImagePtr> imgAry,
                                          std::int32_t gid, OptText d_pids, OptText xh_passwd, Success success,
                                          Failure failure);
    static void deleteGoodsImage(std::int32_t gid, std::int32_t pid, Success success, Failure failure);
    static void getUserCanWithdrawGold(Success success, Failure failure);
    static void userWithdrawGold(OptText amount, Success success, Failure failure);
    // Takes an order id as text, whereas buyerCancelPay takes the numeric gid, so the two ids are
    // not interchangeable.
    static void userCancelPay(OptText orderid, Success success, Failure failure);
    static void buyerCancelPay(std::int32_t gid, Success success, Failure failure);
    static void checkTradeAccount(Success success, Failure failure);
};
