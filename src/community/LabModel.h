#pragma once
// One style label: offered by the server in one of six groups, or chosen by the user.
#include <cstdint>
#include <string>

#include "data/ModelRule.h"

class LabModel : public Model<LabModel> {
public:
    std::string label_name;
    std::int32_t label_id = 0;
    std::int32_t label_type = 0;      // group 1 to 6
    std::int32_t label_selected = 0;  // client side: 1 while among the chosen labels

    static const ModelTable<LabModel>& fields();
};
