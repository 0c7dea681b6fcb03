#include "trade/RecoveryModel.h"

#include <cmath>

Money RecoveryModel::charged() const {
    // A float charge such as 39.99 is only near its cents; the cents are what was charged.
    const double cents = std::round(static_cast<double>(paytotal) * 100.0);
    if (!std::isfinite(cents)) return Money{};
    return Money::fromCents(static_cast<std::int64_t>(cents));
}

const ModelTable<RecoveryModel>& RecoveryModel::fields() {
    using M = RecoveryModel;
    static const ModelTable<M> table{
        {"paytotal", &M::paytotal},
        {"is_selected", &M::is_selected, ModelClientSide},
        {"username", &M::username},
        {"xh_showname", &M::xh_showname},
    };
    return table;
}
