/*
 * Ties reply keys to the ActModel members they fill, in a table made on the first call and shared
 * afterwards; aid alone is read under another key, "id".
 */
#include "data/ActModel.h"

const ModelTable<ActModel>& ActModel::fields() {
    using M = ActModel;
    static const ModelTable<M> table{
        {"fabutime", &M::fabutime},
        {"gameicon", &M::gameicon},
        {"gameid", &M::gameid},
        {"aid", &M::aid, "id"},
        {"title", &M::title},
        {"title2", &M::title2},
        {"gamename", &M::gamename},
        {"pic", &M::pic},
        {"icon", &M::icon},
        {"url", &M::url},
        {"content", &M::content},
        {"payrate", &M::payrate},
        {"genre_name", &M::genre_name},
        {"apksize", &M::apksize},
        {"is_newest", &M::is_newest},
    };
    return table;
}
