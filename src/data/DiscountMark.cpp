/*
 * Chooses the discount text and its background for cards and games through one shared rule,
 * make().
 */
#include "data/DiscountMark.h"

#include "data/CardModel.h"
#include "data/GameModel.h"

std::optional<DiscountMark> DiscountMark::make(bool hidden, const std::string& dis_discount,
                                               const std::string& discount) {
    if (hidden) return std::nullopt;
    // The limited-time discount wins: "5" with a plain "8" gives "5折"; "0" with "8" falls through
    // to "8折".
    if (!dis_discount.empty() && dis_discount != "0") return DiscountMark{dis_discount + "折", "zrv_mob_bg1"};
    if (discount.empty() || discount == "10") return std::nullopt;
    return DiscountMark{discount + "折", "zrv_mob_bg"};
}

std::optional<DiscountMark> DiscountMark::forCard(const CardModel& card) {
    return make(card.hide_discount_label == 1, card.dis_discount, card.discount);
}

std::optional<DiscountMark> DiscountMark::forGame(const GameModel& game) {
    return make(game.hide_discount_label == "1", game.dis_discount, game.discount);
}
