#pragma once
// The signed-in user, and the user of the user pages. The session store holds one shared instance;
// screens update `mob`, `pingtaibi` and `receive_intergral` in place and every reader sees it.
#include <cstdint>
#include <string>
#include <vector>

#include "data/ModelRule.h"

class UserModel : public Model<UserModel> {
public:
    std::string pingtaibi;
    std::string token;
    std::string username;
    std::string mob;
    std::string auth;
    std::int32_t autologin = 0;  // client-side bookkeeping, also kept in the user table
    std::int32_t tgid = 0;
    std::int32_t uid = 0;
    std::int32_t is_special = 0;
    std::string user_nickname;
    std::string user_icon;
    std::string sfzname;
    std::string sfzid;
    std::string has_pay_pwd;
    std::string comment_got_total;
    std::string share_got_total;
    std::vector<Json> labels;
    std::string intergral;
    std::string receive_intergral;
    std::int32_t answer_level = 0;
    std::int32_t comment_level = 0;
    std::int32_t history_count = 0;
    std::int32_t intergral_ranking = 0;
    std::int32_t pay_level = 0;
    std::int32_t pay_week_ranking = 0;
    std::int32_t sign_level = 0;
    std::int32_t sign_rangking = 0;
    std::int32_t user_level = 0;
    std::int32_t comment_verify_count = 0;
    std::int32_t answer_verify_count = 0;
    std::int32_t like_total_count = 0;

    static const ModelTable<UserModel>& fields();
};
