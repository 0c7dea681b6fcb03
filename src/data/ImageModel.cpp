/*
 * Ties a picture's reply keys to its members; param takes only a dictionary, and the sizes stay 0
 * when the reply lacks them.
 */
#include "data/ImageModel.h"

const ModelTable<ImageModel>& ImageModel::fields() {
    using M = ImageModel;
    static const ModelTable<M> table{
        {"pic_id", &M::pic_id},
        {"pic_path", &M::pic_path},
        {"high_pic_path", &M::high_pic_path},
        {"ad_pic", &M::ad_pic},
        {"page_type", &M::page_type},
        {"param", &M::param},
        {"pid", &M::pid},
        {"pic_width", &M::pic_width},
        {"pic_height", &M::pic_height},
    };
    return table;
}
