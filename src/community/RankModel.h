#pragma once
// One row of a ranking board: a user with the board's measure, level and medals.
#include <cstdint>
#include <string>

#include "data/ModelRule.h"

class RankModel : public Model<RankModel> {
public:
    std::string user_nickname;
    std::string user_icon;
    std::int32_t total = 0;  // points, or sign-in days; not shown on the spending boards
    std::int32_t user_level = 0;
    std::int32_t uid = 0;
    std::int32_t pay_level = 0;
    std::int32_t sign_level = 0;
    std::int32_t answer_level = 0;
    std::int32_t comment_level = 0;

    static const ModelTable<RankModel>& fields();
};
