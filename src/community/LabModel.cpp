/*
 * Ties the keys of a label's dictionary to its members, and marks label_selected as client side.
 */
#include "community/LabModel.h"

const ModelTable<LabModel>& LabModel::fields() {
    using M = LabModel;
    static const ModelTable<M> table{
        {"label_name", &M::label_name},
        {"label_id", &M::label_id},
        {"label_type", &M::label_type},
        {"label_selected", &M::label_selected, ModelClientSide},
    };
    return table;
}
