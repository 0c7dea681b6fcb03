#pragma once
// A coupon or voucher, or a game card with its discount on the discount home page (whose
// client-made last card has `gamename` "more").
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ModelRule.h"

class CardModel : public Model<CardModel> {
public:
    std::string gameid;
    std::string gamename;
    std::string gameicon;
    std::string discount;
    std::string dis_discount;
    std::string xs_discount_endtime;
    std::string label;
    std::string genre_name_str;
    std::string amount;
    std::string use_cdt;
    std::string range;
    std::string expiry;
    std::string coupon_name;
    std::int32_t coupon_id = 0;
    std::int32_t game_type = 0;
    std::int32_t status = 0;
    std::int32_t hide_discount_label = 0;

    static const ModelTable<CardModel>& fields();
};
