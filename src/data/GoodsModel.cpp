#include "data/GoodsModel.h"

const ModelTable<GoodsModel>& GoodsModel::fields() {
    using M = GoodsModel;
    static const ModelTable<M> table{
        {"gid", &M::gid},
        {"goods_pic", &M::goods_pic},
    };
    return table;
}
