#pragma once
// A sub-account listing of the market, as far as the game detail's trade tab needs it: the listing's
// id and its picture, handed to the goods detail screen.
#include <cstdint>
#include <string>

#include "data/ModelRule.h"

class GoodsModel : public Model<GoodsModel> {
public:
    std::int32_t gid = 0;
    std::string goods_pic;

    static const ModelTable<GoodsModel>& fields();
};
