/*
 * Turns each call into a flat dictionary of request fields and hands it to RequestRoad::send. The
 * "api" entry selects the server operation, and "tgid" is read from RequestRoad afresh for each
 * request. The two handlers are moved into send, and nothing is kept here between calls. The
 * methods differ in their fields and in the transport, Post or Post1, that via puts into the Call.
 */
#include "net/UserApi.h"

#include <string>
#include <utility>

namespace {

// Starts from a default Call and sets the transport alone, so the other settings keep the defaults
// of Call.
Call via(Transport transport) {
    Call c;
    c.transport = transport;
    return c;
}

// Numbers enter the dictionary as decimal text, for example 20 as "20" and -1 as "-1".
std::string num(std::int32_t v) { return std::to_string(v); }

}  // namespace

// Both contact fields are forwarded as they come; whether either one is filled in is not checked
// here.
void UserApi::userApplyVIPService(OptText qq, OptText weixin, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "vip_kefu_apply"}, {"qq", qq}, {"weixin", weixin},
                                               {"tgid", RequestRoad::gettgid()}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

void UserApi::getVIPServiceInfo(std::int32_t nt_status, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "vip_kefu_info"}, {"nt_status", num(nt_status)},
                                               {"tgid", RequestRoad::gettgid()}}),
                      via(Transport::Post1), std::move(success), std::move(failure));
}

void UserApi::getVIPAlert(Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "kefu_vip_pop"}, {"tgid", RequestRoad::gettgid()}}),
                      via(Transport::Post1), std::move(success), std::move(failure));
}

void UserApi::getVIPAlertPrize(std::int32_t mt_id, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "vip_maintain_receive"}, {"mt_id", num(mt_id)},
                                               {"tgid", RequestRoad::gettgid()}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}

void UserApi::verifyUserRealName(OptText sfzname, OptText sfzid, Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "user_certification"}, {"sfzname", sfzname},
                                               {"sfzid", sfzid}, {"tgid", RequestRoad::gettgid()}}),
                      via(Transport::Post1), std::move(success), std::move(failure));
}

// The paging values are sent as given, with no range check, so the caller chooses the first page
// number and the page size.
void UserApi::getPointAndGoldDetailList(OptText type, OptText type2, std::int32_t page, std::int32_t pagecount,
                                        Success success, Failure failure) {
    RequestRoad::send(RequestRoad::dictionary({{"api", "user_balance"}, {"type", type}, {"type2", type2},
                                               {"page", num(page)}, {"pagecount", num(pagecount)},
                                               {"tgid", RequestRoad::gettgid()}}),
                      via(Transport::Post), std::move(success), std::move(failure));
}
