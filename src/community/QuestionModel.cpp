/*
 * Pairs each reply key with the QuestionModel member of the same name, in the one table that the
 * model shares between its callers.
 */
#include "community/QuestionModel.h"

const ModelTable<QuestionModel>& QuestionModel::fields() {
    using M = QuestionModel;
    // A static local is built once, on the first call, and lives until the program ends, so the
    // returned reference stays valid. A new member has no key here until it gets its own row.
    static const ModelTable<M> table{
        {"uid", &M::uid},
        {"qid", &M::qid},
        {"verify_status", &M::verify_status},
        {"a_count", &M::a_count},
        {"last_answer_time", &M::last_answer_time},
        {"content", &M::content},
        {"answer_list", &M::answer_list},
        {"user_level", &M::user_level},
        {"pay_level", &M::pay_level},
        {"sign_level", &M::sign_level},
        {"answer_level", &M::answer_level},
        {"comment_level", &M::comment_level},
        {"add_time", &M::add_time},
        {"user_nickname", &M::user_nickname},
        {"user_icon", &M::user_icon},
        {"is_answered", &M::is_answered},
        {"game_type", &M::game_type},
        {"reward_intergral", &M::reward_intergral},
        {"gamename", &M::gamename},
        {"gameicon", &M::gameicon},
        {"gameid", &M::gameid},
        {"question_count", &M::question_count},
    };
    return table;
}
