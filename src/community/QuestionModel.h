#pragma once
// One question or one answer of the question boards, as the server sends it. The game lists, the
// question detail, the user's centre and the games strip all read it; each fills the fields it needs.
#include <cstdint>
#include <string>
#include <vector>

#include "data/ModelRule.h"

class QuestionModel : public Model<QuestionModel> {
public:
    std::int32_t uid = 0;  // the asker of a question, the writer of an answer
    std::int32_t qid = 0;
    std::int32_t verify_status = 0;  // 0 pending, 1 approved, -1 refused
    std::int32_t a_count = 0;
    std::int32_t last_answer_time = 0;
    std::string content;
    // A game board's row: the texts of the first answers (elements as the reply gives them).
    std::vector<Json> answer_list;
    std::int32_t user_level = 0;
    std::int32_t pay_level = 0;
    std::int32_t sign_level = 0;
    std::int32_t answer_level = 0;
    std::int32_t comment_level = 0;
    std::int32_t add_time = 0;
    std::string user_nickname;
    std::string user_icon;
    std::int32_t is_answered = 0;
    std::int32_t game_type = 0;
    std::int32_t reward_intergral = 0;
    std::string gamename;
    std::string gameicon;
    std::string gameid;
    std::int32_t question_count = 0;

    // The games strip's last tile, which opens the whole list of games.
    static constexpr const char* kMore = "more";
    bool isMore() const { return gamename == kMore; }

    static const ModelTable<QuestionModel>& fields();
};
