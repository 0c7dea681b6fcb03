#pragma once
// One game wherever the server sends one, and the non-game rows of the home pages (told apart
// by `tp_type`). Its lists keep the reply's dictionaries; screens make records of the elements they show.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ModelRule.h"

class GameModel : public Model<GameModel> {
public:
    std::string gameicon;
    std::string gameshort;
    std::string gameid;
    std::string gamename;
    std::string serverid;
    std::string genre_name;
    std::string begintime;
    std::string payrate;  // the rule remembers whether the reply carried it
    std::string servername;
    std::string gamedes;
    std::string game_download;
    std::string game_download_ipa;
    std::string game_download_plist;
    std::string iossize;
    std::string apksize;
    // Tracked like payrate (and labels, and the two welfare texts): a row tells "absent" from "empty".
    std::string shoufabiaoqian;
    std::string game_button_color;
    std::string icon;
    std::vector<Json> cardlist;
    std::vector<Json> serverlist;
    std::vector<Json> game_shoot_list;
    std::vector<Json> dujiahuodong;
    std::vector<Json> biaoqianarr;
    std::vector<Json> comment_list;
    std::vector<Json> like_game_list;
    std::vector<Json> top_biaoqianarr;
    std::vector<Json> gonglv_list;
    std::string biaoqian_suiji;
    Json zuixinhuodong;
    Json vipjieshao;
    std::string index_tutui;
    std::string imgurl;
    std::string title;
    std::string title2;
    std::string title2_color;
    std::string title_color;
    std::string labels;
    std::string pic;
    std::string allId;  // reply key "id"
    std::string allDes;  // reply key "description"
    std::string page_type;
    std::string background;
    Json param;
    std::vector<Json> game_items;
    std::string label;
    std::string apppage;
    std::string url;
    std::string newsid;
    std::int32_t game_type = 0;
    std::string zhuanshuyouxifuli;
    std::string zhuanshuchongzhifanli;
    std::string shouchong_amount;
    std::int32_t is_ios_lost = 0;
    std::int32_t goods_count = 0;
    std::string titlecolor;
    std::string zheketxt;
    std::string bttxt;
    std::string is_index;
    std::string game_online_time;
    std::string discount;
    std::string is_got;
    std::string game_intro;
    std::string comment_count;
    std::string hide_discount_label;
    std::string online_time;
    std::string dis_discount;
    std::string xs_discount_endtime;
    std::int32_t time_task_intergral = 0;
    float coupon_amount = 0;
    std::vector<Json> youxihuodong;
    std::string has_discount;
    std::string has_shouchong;
    std::string fl_shenqingtianshu;
    std::int32_t is_close = 0;
    std::string times;
    std::string gamebanner;
    std::string screenshot1;
    std::string screenshot2;
    std::string screenshot3;
    std::string game_type_name;
    std::string genre_name_str;
    std::string game_vip;
    std::int32_t is_jingpin = 0;
    std::int32_t recycle_discount = 0;
    std::int32_t play_user_count = 0;
    std::int32_t answer_count = 0;
    std::int32_t question_count = 0;
    std::int32_t client_type = 0;
    std::int32_t is_favorite = 0;
    std::int32_t tp_type = 0;

    static const ModelTable<GameModel>& fields();

    // Row kind of a home-page entry by `tp_type`: 0 a game, 1 a picture, 2 a card, anything else a
    // group of games.
    enum class HomeRow { Game, Picture, Card, GameGroup };
    static HomeRow homeRowForType(std::int32_t tp_type);
    HomeRow homeRow() const { return homeRowForType(tp_type); }
    // Title of a BT game row's button: a reply that carried `payrate` (even empty) offers the rebate.
    std::string rebateButtonTitle() const;
};
