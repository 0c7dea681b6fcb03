#pragma once
// A game comment, a reply to one, or a row of the comment-income list. The elements of
// `reply_list` stay dictionaries; screens make a record of each when they show it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ModelRule.h"
#include "data/ImageModel.h"

class CommentModel : public Model<CommentModel> {
public:
    std::string gameid;
    std::int32_t uid = 0;
    std::string content;
    std::string release_time;
    std::string reply_count;
    std::string like_count;
    std::string floor;
    std::string reward_gold_amount;
    std::string user_nickname;
    std::string user_icon;
    std::string cid;
    std::string rid;
    std::string me_like;
    std::vector<Json> like_user_icon_list;
    std::vector<std::shared_ptr<ImageModel>> pic_list;
    std::vector<Json> reply_list;
    std::string reply_time;
    std::string tonickname;
    std::int32_t touid = 0;
    std::int32_t view_count = 0;
    std::string gamename;
    std::string gameicon;
    std::int32_t game_type = 0;
    std::string genre_str;
    std::optional<double> cellHeight;  // client-side
    std::int32_t user_level = 0;
    std::int32_t pay_level = 0;
    std::int32_t sign_level = 0;
    std::int32_t answer_level = 0;
    std::int32_t comment_level = 0;
    std::int32_t hq_status = 0;
    std::int32_t reward_intergral_amount = 0;
    std::int32_t verify_status = 0;
    float comment_income_total = 0;
    std::int32_t modify_count = 0;
    std::string fail_reason;

    static const ModelTable<CommentModel>& fields();
};
