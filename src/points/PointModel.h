#pragma once
// A points-shop item (a gold package or a coupon points can buy) or a row of the points detail
// list. Every field keeps its reply key as its name.
#include <cstdint>
#include <string>

#include "data/ModelRule.h"

class PointModel : public Model<PointModel> {
public:
    std::int32_t gid = 0;              // a gold package's id, sent as gid when it is exchanged
    std::int32_t goods_intergral = 0;  // a package's price; what the exchange sheet compares for every kind
    std::int32_t ptb_amount = 0;
    std::int32_t amount = 0;    // detail rows: negative for points spent
    std::int32_t add_time = 0;  // detail rows: seconds since 1970
    std::string goods_name;
    std::string goods_pic;
    std::string type_name;
    std::int32_t coupon_id = 0;
    std::int32_t goods_type = 0;  // 4 gold package; 1 all games; 2 all games of game_type; 3 the games in range
    std::int32_t total_count = 0;       // 0: unlimited
    std::int32_t get_count = 0;
    std::int32_t intergral = 0;         // a coupon's price
    std::int32_t user_limit_count = 0;  // 0: unlimited
    std::int32_t game_type = 0;
    std::string use_cdt;
    std::string coupon_name;
    std::string range;
    std::string expiry;

    static const ModelTable<PointModel>& fields();
};
