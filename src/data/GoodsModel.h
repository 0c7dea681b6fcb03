#pragma once
// A sub-account listing of the market: the goods lists' rows and the listing detail. `goods_status`
// takes the eight states whose names every trade screen shows (`stateName`).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ImageModel.h"
#include "data/ModelRule.h"

class GoodsModel : public Model<GoodsModel> {
public:
    std::int32_t uid = 0;
    std::int32_t gid = 0;
    std::int32_t goods_status = 0;
    std::int32_t show_time = 0;
    std::int32_t cdays = 0;
    std::int32_t xh_ctime = 0;
    std::int32_t game_is_close = 0;
    std::int32_t game_type = 0;
    std::int32_t is_seller = 0;
    std::int32_t xh_client = 0;
    std::int32_t goods_price = 0;
    std::int32_t client_type = 0;
    std::int32_t verify_time = 0;
    std::int32_t trade_time = 0;
    std::int32_t count_down = 0;
    std::int32_t has_xh_passwd = 0;
    float xh_pay_total = 0;
    std::string gameid;
    std::string gamename;
    std::string goods_title;
    std::string goods_pic;
    std::string fail_reason;
    std::string xh_username;
    std::string xh_showname;
    std::string server_info;
    std::string goods_description;
    std::string gameicon;
    std::string package_size;
    std::string genre_list;
    std::string xh_passwd;
    std::vector<std::shared_ptr<ImageModel>> pic_list;

    static const ModelTable<GoodsModel>& fields();

    // A row of a goods list: the second password stays with the listing's detail and its seller's
    // form, so list rows never hold it.
    static std::shared_ptr<GoodsModel> listingWithDict(const Json& dict);

    // The state's name as the screens show it ("出售中"); empty for a state outside the eight.
    static std::string stateName(std::int32_t status);
};
