/*
 * Ties three field names to the members of the same name, in a table built once on first use.
 */
#include "trade/AccountModel.h"

const ModelTable<AccountModel>& AccountModel::fields() {
    using M = AccountModel;
    static const ModelTable<M> table{
        {"xh_username", &M::xh_username},
        {"xh_showname", &M::xh_showname},
        {"total", &M::total},
    };
    return table;
}
