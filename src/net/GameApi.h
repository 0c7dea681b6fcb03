/*
 * Declares the operations as static members of one shape: the values to send, then a success and a
 * failure callback. Texts are OptText and may be left out, while numbers are plain integers and
 * must be given. No object is needed, and no call depends on an earlier one having been made.
 */
#pragma once
// Server operations of game favourites, vouchers and the BT rebate applications.
#include <cstdint>

#include "net/NetTypes.h"
#include "net/RequestRoad.h"

class GameApi {
public:
    static void userCollectGame(OptText gameid, std::int32_t type, Success success, Failure failure);
    static void userCancelCollectGame(OptText gameid, Success success, Failure failure);
    static void getMyGameList(std::int32_t page, std::int32_t pagecount, Success success, Failure failure);
    static void getGameVoucherList(OptText gameid, Success success, Failure failure);
    static void getGameVoucher(std::int32_t coupon_id, Success success, Failure failure);
    // The optional list_type comes first here but is sent last, so keep the two orders apart when
    // adding a parameter.
    static void getMyVouchersList(OptText list_type, std::int32_t page, std::int32_t pagecount, Success success,
                                  Failure failure);
    static void codeExchangeVouchers(OptText code, Success success, Failure failure);
    static void getCanApplyPrzieGame(std::int32_t game_type, Success success, Failure failure);
    static void getServerHistory(OptText xh_uid, OptText gameid, Success success, Failure failure);
    // The role and remark texts travel URL-encoded; the reply is handed on as parsed.
    static void applyPrize(OptText sid, OptText xh_uid, OptText apply_id, OptText youxiqufu, OptText jueseming,
                           OptText jueseid, OptText user_beizhu, OptText prop_beizhu, OptText apply_amount,
                           Success success, Failure failure);
    static void getApplyDetail(OptText apply_id, Success success, Failure failure);
    static void getApplyRecord(Success success, Failure failure);
    static void getCancelApplyReasonList(Success success, Failure failure);
    // Two optional texts side by side: swapping them still compiles and would send each under the
    // other's field name.
    static void userCancelApply(OptText apply_id, OptText rmk_id, Success success, Failure failure);
};
