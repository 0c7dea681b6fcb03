#pragma once
// A gift pack of a game, or a gift code the user holds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ModelRule.h"

class GiftModel : public Model<GiftModel> {
public:
    std::string gid;  // reply key "id"
    std::string gameicon;
    std::string cardname;
    std::string gamename;
    std::string card;
    std::string gettime;
    std::string cardcountall;
    std::string cardcountget;
    std::string cardid;
    std::string cardusage;
    std::string youxiaoqi;
    std::string gameid;
    std::string libaokucun;
    std::string cardcontent;
    std::int32_t game_type = 0;
    std::int32_t card_type = 0;
    std::int32_t need_pay_type = 0;
    std::string need_pay_begin;
    std::string need_pay_end;
    std::string need_pay_total;
    std::string label;

    static const ModelTable<GiftModel>& fields();
};
