/*
 * Lists which reply keys fill which members of the ad model; width and height carry the
 * client-side flag, and a further key needs its own row.
 */
#include "shell/LaunchAdModel.h"

const ModelTable<LaunchAdModel>& LaunchAdModel::fields() {
    using M = LaunchAdModel;
    static const ModelTable<M> table{
        {"splash", &M::splash},
        {"openUrl", &M::openUrl},
        {"contentSize", &M::contentSize},
        {"duration", &M::duration},
        {"width", &M::width, ModelClientSide},
        {"height", &M::height, ModelClientSide},
        {"gameid", &M::gameid},
        {"pic", &M::pic},
        {"type", &M::type},
        {"param", &M::param},
        {"page_type", &M::page_type},
    };
    return table;
}
