#pragma once
// A sub-account the seller may put up for sale (`trade_user_xhlist`): its user name (what the
// listing requests send and what a choice is matched by), the name shown and what was charged on it.
#include <string>

#include "data/ModelRule.h"

class AccountModel : public Model<AccountModel> {
public:
    std::string xh_username;
    std::string xh_showname;
    float total = 0;  // yuan charged so far

    static const ModelTable<AccountModel>& fields();
};
