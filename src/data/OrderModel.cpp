/*
 * Pairs record keys with OrderModel members in one table, built at the first call and returned by
 * reference; typeName alone is bound to a key that differs from its name, typename being a
 * reserved word in C++.
 */
#include "data/OrderModel.h"

const ModelTable<OrderModel>& OrderModel::fields() {
    using M = OrderModel;
    static const ModelTable<M> table{
        {"logtime", &M::logtime},
        {"typeName", &M::typeName, "typename"},
        {"content", &M::content},
        {"remark", &M::remark},
        {"gamename", &M::gamename},
        {"add_time", &M::add_time},
        {"apply_id", &M::apply_id},
        {"points", &M::points},
        {"balance", &M::balance},
        {"type", &M::type},
        {"status", &M::status},
        {"uid", &M::uid},
        {"apply_time", &M::apply_time},
        {"recycle_amount", &M::recycle_amount},
        {"xhnames", &M::xhnames},
        {"type_name", &M::type_name},
        {"amount", &M::amount},
    };
    return table;
}
