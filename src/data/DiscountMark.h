#pragma once
// The discount mark of the discount home page's welfare cards and of the game rows: a limited-time
// discount on its own background, else the plain discount unless it is full price.
#include <cstdint>
#include <optional>
#include <string>

class CardModel;
class GameModel;

struct DiscountMark {
    std::string text;        // "<tenths>折"
    std::string background;  // image asset under the text

    // nullopt: no mark. Empty discount texts count as none given (no limited-time discount, full price).
    static std::optional<DiscountMark> make(bool hidden, const std::string& dis_discount, const std::string& discount);
    static std::optional<DiscountMark> forCard(const CardModel& card);
    static std::optional<DiscountMark> forGame(const GameModel& game);
};
