/*
 * Maps a gift pack's reply keys to its members; filling a record and dumping it back both walk
 * this one table, so a member without a row would take part in neither.
 */
#include "data/GiftModel.h"

const ModelTable<GiftModel>& GiftModel::fields() {
    using M = GiftModel;
    // Only gid is renamed: a reply's "id" of 7 fills it as "7".
    static const ModelTable<M> table{
        {"gid", &M::gid, "id"},
        {"gameicon", &M::gameicon},
        {"cardname", &M::cardname},
        {"gamename", &M::gamename},
        {"card", &M::card},
        {"gettime", &M::gettime},
        {"cardcountall", &M::cardcountall},
        {"cardcountget", &M::cardcountget},
        {"cardid", &M::cardid},
        {"cardusage", &M::cardusage},
        {"youxiaoqi", &M::youxiaoqi},
        {"gameid", &M::gameid},
        {"libaokucun", &M::libaokucun},
        {"cardcontent", &M::cardcontent},
        {"game_type", &M::game_type},
        {"card_type", &M::card_type},
        {"need_pay_type", &M::need_pay_type},
        {"need_pay_begin", &M::need_pay_begin},
        {"need_pay_end", &M::need_pay_end},
        {"need_pay_total", &M::need_pay_total},
        {"label", &M::label},
    };
    return table;
}
