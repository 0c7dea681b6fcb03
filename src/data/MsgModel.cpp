/*
 * Pairs each key of a message with the MsgModel member that holds it; the table is built at the
 * first call of fields() and shared by reference afterwards, and read and isExpand carry the
 * ModelClientSide mark.
 */
#include "data/MsgModel.h"

const ModelTable<MsgModel>& MsgModel::fields() {
    using M = MsgModel;
    static const ModelTable<M> table{
        {"msg", &M::msg},
        {"title", &M::title},
        {"gameid", &M::gameid},
        {"newsid", &M::newsid},
        {"comment_id", &M::comment_id},
        {"verify_status", &M::verify_status},
        {"page_type", &M::page_type},
        {"mid", &M::mid},
        {"read", &M::read, ModelClientSide},
        {"add_time", &M::add_time},
        {"uid", &M::uid},
        {"cid", &M::cid},
        {"type", &M::type},
        {"content", &M::content},
        {"user_nickname", &M::user_nickname},
        {"user_icon", &M::user_icon},
        {"isExpand", &M::isExpand, ModelClientSide},
    };
    return table;
}
