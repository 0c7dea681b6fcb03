#pragma once
// One row of a record list: the gold and points ledger, the transfer points record, the
// sub-account recycling record. The reply's "id" is not kept.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ModelRule.h"

class OrderModel : public Model<OrderModel> {
public:
    std::string logtime;
    std::string typeName;  // reply key "typename"
    std::string content;
    std::string remark;
    std::string gamename;
    std::string add_time;
    std::string apply_id;
    std::string points;
    std::string balance;
    std::int32_t type = 0;
    std::int32_t status = 0;
    std::int32_t uid = 0;
    std::int32_t apply_time = 0;
    std::string recycle_amount;
    std::string xhnames;
    std::string type_name;
    std::string amount;

    static const ModelTable<OrderModel>& fields();
};
