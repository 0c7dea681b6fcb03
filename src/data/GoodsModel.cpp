/*
 * Fills and dumps trade listings through one field table, and turns a listing's numeric status
 * into the text shown for it. Lists build their rows with listingWithDict, which drops the second
 * password, while modelWithDict keeps it for the detail.
 */
#include "data/GoodsModel.h"

const ModelTable<GoodsModel>& GoodsModel::fields() {
    using M = GoodsModel;
    // Dictionary elements of pic_list become ImageModel records by that class's own table; other
    // elements are dropped.
    static const ModelTable<M> table{
        {"uid", &M::uid},
        {"gid", &M::gid},
        {"goods_status", &M::goods_status},
        {"show_time", &M::show_time},
        {"cdays", &M::cdays},
        {"xh_ctime", &M::xh_ctime},
        {"game_is_close", &M::game_is_close},
        {"game_type", &M::game_type},
        {"is_seller", &M::is_seller},
        {"xh_client", &M::xh_client},
        {"goods_price", &M::goods_price},
        {"client_type", &M::client_type},
        {"verify_time", &M::verify_time},
        {"trade_time", &M::trade_time},
        {"count_down", &M::count_down},
        {"has_xh_passwd", &M::has_xh_passwd},
        {"xh_pay_total", &M::xh_pay_total},
        {"gameid", &M::gameid},
        {"gamename", &M::gamename},
        {"goods_title", &M::goods_title},
        {"goods_pic", &M::goods_pic},
        {"fail_reason", &M::fail_reason},
        {"xh_username", &M::xh_username},
        {"xh_showname", &M::xh_showname},
        {"server_info", &M::server_info},
        {"goods_description", &M::goods_description},
        {"gameicon", &M::gameicon},
        {"package_size", &M::package_size},
        {"genre_list", &M::genre_list},
        {"xh_passwd", &M::xh_passwd},
        {"pic_list", &M::pic_list},
    };
    return table;
}

// The whole row is filled first and the password cleared after, so has_xh_passwd still holds what
// the reply said.
std::shared_ptr<GoodsModel> GoodsModel::listingWithDict(const Json& dict) {
    auto g = modelWithDict(dict);
    g->xh_passwd.clear();
    return g;
}

// The numbers are not contiguous: 10 follows 5, and refusals are negative. A record whose reply
// had no goods_status holds 0, which falls to the default and gives an empty name.
std::string GoodsModel::stateName(std::int32_t status) {
    switch (status) {
        case 1: return "待审核";
        case 2: return "审核中";
        case 3: return "出售中";
        case 4: return "交易中";
        case 5: return "已购买";
        case 10: return "已出售";
        case -1: return "审核未通过";
        case -2: return "已下架";
        default: return {};
    }
}
