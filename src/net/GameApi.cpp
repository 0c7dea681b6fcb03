/*
 * Turns each favourite, voucher and rebate operation into one server request. A method pairs its
 * arguments with field names, puts the operation's name under "api" and the current gettgid()
 * under "tgid", and hands the resulting dictionary to RequestRoad::send with a Call and the two
 * callbacks. Nothing is kept between calls and nothing is returned, so a caller learns the outcome
 * through its callbacks. Arguments are passed on without a check of their values.
 */
#include "net/GameApi.h"

#include <string>
#include <utility>

namespace {

// Normalising is on unless a method passes false, as applyPrize alone does; the transports in HTTP
// have the opposite default, so the flag has to be set here.
Call via(Transport transport, bool normalise = true) {
    Call c;
    c.transport = transport;
    c.normalise = normalise;
    return c;
}

// Dictionary values here are texts, so numbers go as plain decimal: 20 becomes "20" and -1 becomes
// "-1".
std::string num(std::int32_t v) { return std::to_string(v); }

// An absent text stays absent instead of turning into an empty one, so the dictionary can still
// tell the two apart. An empty text is present and goes through the encoder.
OptText urlEncoded(const OptText& text) {
    return text ? OptText(RequestRoad::URLEncodedString(*text)) : std::nullopt;
}

}  // namespace

void GameApi::userCollectGame(OptText gameid, std::int32_t type, Success success, Failure failure) {
    // The two favourite operations use Post1 where the rest of the class uses Post. The callbacks
    // are moved into send, so nothing after this call may use them.
    RequestRoad::send(RequestRoad::dictionary({{"api", "game_favorite_add"}, {"tgid", RequestRoad::gettgid()},
                                               {"gameid", gameid}, {"type", num(type)}}),
                      via(Transport::Post1), std::move(success), std::move(failure));
}

// Takes no type, unlike the adding call: the game is named by gameid alone.
void GameApi::userCancelCollectGame(OptText gameid, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "game_favorite_cancel"}, {"tgid", RequestRoad::gettgid()},
                                               {"gameid", gameid}}),
                      via(Transport::Post1), std::move(success), std::move(failure));
}

// Paging is the caller's work: no page number is remembered here, so the next page has to be asked
// for by its number.
void GameApi::getMyGameList(std::int32_t page, std::int32_t pagecount, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "game_favorite_list"}, {"tgid", RequestRoad::gettgid()},
                                               {"page", num(page)}, {"pagecount", num(pagecount)}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// The optional gameid stands ahead of tgid here; the note on list_type in getMyVouchersList tells
// why the place of an optional value matters.
void GameApi::getGameVoucherList(OptText gameid, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "coupon_list"}, {"gameid", gameid},
                                               {"tgid", RequestRoad::gettgid()}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// A plain number cannot be absent, so coupon_id may stand ahead of tgid without putting it at
// risk.
void GameApi::getGameVoucher(std::int32_t coupon_id, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "get_coupon"}, {"coupon_id", num(coupon_id)},
                                               {"tgid", RequestRoad::gettgid()}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

void GameApi::getMyVouchersList(OptText list_type, std::int32_t page, std::int32_t pagecount, Success success,
                                Failure failure) {
    // list_type closes the list: an absent one drops only itself.
    RequestRoad::send(RequestRoad::dictionary({{"api", "coupon_record"}, {"page", num(page)},
                                               {"pagecount", num(pagecount)}, {"tgid", RequestRoad::gettgid()},
                                               {"list_type", list_type}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

void GameApi::codeExchangeVouchers(OptText code, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "coupon_code_activate"}, {"tgid", RequestRoad::gettgid()},
                                               {"code", code}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

void GameApi::getCanApplyPrzieGame(std::int32_t game_type, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "rebate_gamelist"}, {"tgid", RequestRoad::gettgid()},
                                               {"game_type", num(game_type)}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// Both identifiers are optional and come after tgid, so an absent one leaves "api" and "tgid" in
// place.
void GameApi::getServerHistory(OptText xh_uid, OptText gameid, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "rebate_server_history"}, {"tgid", RequestRoad::gettgid()},
                                               {"xh_uid", xh_uid}, {"gameid", gameid}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// Nine arguments of one type stand in a row, so the compiler cannot notice two that are swapped at
// a call. Their order also differs from that of the pairs: sid comes first here, but xh_uid goes
// ahead of it in the request. The three identifiers and apply_amount go in unencoded, so they must
// hold no characters that need encoding.
void GameApi::applyPrize(OptText sid, OptText xh_uid, OptText apply_id, OptText youxiqufu, OptText jueseming,
                         OptText jueseid, OptText user_beizhu, OptText prop_beizhu, OptText apply_amount,
                         Success success, Failure failure) {
    // prop_beizhu is encoded like the other four texts, so a typed "&" or "=" cannot split the request.
    RequestRoad::send(RequestRoad::dictionary({{"api", "rebate_apply"}, {"tgid", RequestRoad::gettgid()},
                                               {"xh_uid", xh_uid}, {"sid", sid}, {"apply_id", apply_id},
                                               {"youxiqufu", urlEncoded(youxiqufu)},
                                               {"jueseming", urlEncoded(jueseming)},
                                               {"jueseid", urlEncoded(jueseid)},
                                               {"user_beizhu", urlEncoded(user_beizhu)},
                                               {"prop_beizhu", urlEncoded(prop_beizhu)},
                                               {"apply_amount", apply_amount}}),
                      via(Transport::Post, false), std::move(success), std::move(failure));
}

void GameApi::getApplyDetail(OptText apply_id, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "rebate_apply_info"}, {"tgid", RequestRoad::gettgid()},
                                               {"apply_id", apply_id}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// Sends no page fields, unlike the favourites and voucher record lists, so a caller cannot ask for
// a part of the record.
void GameApi::getApplyRecord(Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "rebate_apply_record"}, {"tgid", RequestRoad::gettgid()}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// Needs no apply_id: the reasons are asked for without reference to a particular application.
void GameApi::getCancelApplyReasonList(Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "rebate_revoke_remark"}, {"tgid", RequestRoad::gettgid()}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

// rmk_id stands last, so an application can be named even when no reason is given; whether that is
// accepted is for the server to say.
void GameApi::userCancelApply(OptText apply_id, OptText rmk_id, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "rebate_apply_revoke"}, {"tgid", RequestRoad::gettgid()},
                                               {"apply_id", apply_id}, {"rmk_id", rmk_id}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}
