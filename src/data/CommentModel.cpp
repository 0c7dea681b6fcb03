/*
 * Ties names to the members of CommentModel in a table built once, which serves comments, replies
 * and income rows alike, so a given record may leave many of its members at their defaults.
 */
#include "data/CommentModel.h"

const ModelTable<CommentModel>& CommentModel::fields() {
    using M = CommentModel;
    // cellHeight is the one row marked ModelClientSide, because its value is made in the app.
    // Among the lists, pic_list becomes ImageModel records, while like_user_icon_list and
    // reply_list keep their elements as raw Json.
    static const ModelTable<M> table{
        {"gameid", &M::gameid},
        {"uid", &M::uid},
        {"content", &M::content},
        {"release_time", &M::release_time},
        {"reply_count", &M::reply_count},
        {"like_count", &M::like_count},
        {"floor", &M::floor},
        {"reward_gold_amount", &M::reward_gold_amount},
        {"user_nickname", &M::user_nickname},
        {"user_icon", &M::user_icon},
        {"cid", &M::cid},
        {"rid", &M::rid},
        {"me_like", &M::me_like},
        {"like_user_icon_list", &M::like_user_icon_list},
        {"pic_list", &M::pic_list},
        {"reply_list", &M::reply_list},
        {"reply_time", &M::reply_time},
        {"tonickname", &M::tonickname},
        {"touid", &M::touid},
        {"view_count", &M::view_count},
        {"gamename", &M::gamename},
        {"gameicon", &M::gameicon},
        {"game_type", &M::game_type},
        {"genre_str", &M::genre_str},
        {"cellHeight", &M::cellHeight, ModelClientSide},
        {"user_level", &M::user_level},
        {"pay_level", &M::pay_level},
        {"sign_level", &M::sign_level},
        {"answer_level", &M::answer_level},
        {"comment_level", &M::comment_level},
        {"hq_status", &M::hq_status},
        {"reward_intergral_amount", &M::reward_intergral_amount},
        {"verify_status", &M::verify_status},
        {"comment_income_total", &M::comment_income_total},
        {"modify_count", &M::modify_count},
        {"fail_reason", &M::fail_reason},
    };
    return table;
}
