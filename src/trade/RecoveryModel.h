#pragma once
// A sub-account offered for recycling (`boutique_xh_list`): what was charged on it, its user name
// (the identity sent and matched) and the name shown. Nothing charged means it cannot be recycled.
#include <cstdint>
#include <string>

#include "data/ModelRule.h"
#include "kit/Money.h"

class RecoveryModel : public Model<RecoveryModel> {
public:
    float paytotal = 0;          // yuan charged so far
    std::int32_t is_selected = 0;  // 1 while in the choice; never sent by the server
    std::string username;
    std::string xh_showname;

    // The charge to the cent, as the screens add and show it.
    Money charged() const;

    static const ModelTable<RecoveryModel>& fields();
};
