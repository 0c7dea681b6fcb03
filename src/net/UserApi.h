#pragma once
// Server operations of the VIP service, the VIP prize pop-up, the real-name check and the gold and
// points ledger.
#include <cstdint>

#include "net/NetTypes.h"
#include "net/RequestRoad.h"

class UserApi {
public:
    static void userApplyVIPService(OptText qq, OptText weixin, Success success, Failure failure);
    static void getVIPServiceInfo(std::int32_t nt_status, Success success, Failure failure);
    static void getVIPAlert(Success success, Failure failure);
    static void getVIPAlertPrize(std::int32_t mt_id, Success success, Failure failure);
    static void verifyUserRealName(OptText sfzname, OptText sfzid, Success success, Failure failure);
    static void getPointAndGoldDetailList(OptText type, OptText type2, std::int32_t page, std::int32_t pagecount,
                                          Success success, Failure failure);
};
