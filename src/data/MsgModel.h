#pragma once
// A message: a push payload, a stored message (with `read`), an interaction message, or a
// question-and-answer entry of the rebate guides.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ModelRule.h"

class MsgModel : public Model<MsgModel> {
public:
    std::string msg;
    std::string title;
    std::string gameid;
    std::string newsid;
    std::string comment_id;
    std::string verify_status;
    std::int32_t page_type = 0;
    std::int32_t mid = 0;
    std::int32_t read = 0;  // client-side
    std::int32_t add_time = 0;
    std::string uid;
    std::string cid;
    std::int32_t type = 0;
    std::string content;
    std::string user_nickname;
    std::string user_icon;
    std::int32_t isExpand = 0;  // client-side

    static const ModelTable<MsgModel>& fields();
};
