#pragma once
// The bound bank card as every payee line shows it: "bank name,card number,real name", the card
// number as "****" and its last four characters. A number of four characters or fewer, or one the
// server already masked (it holds "*"), shows as it comes. The points withdrawal, the account safety
// list and the gold withdrawal and recycling screens all show the card through this.
#include <string>

#include "platform/foundation/Json.h"

class BankCardLine {
public:
    // A card is bound when the reply's card value is a dictionary; anything else means none.
    static bool isCard(const Json& card) { return card.is_object(); }
    // "%@,%@,%@" of `bank_name`, the masked `bank_num` and `real_name` (texts or numbers alike).
    static std::string text(const Json& card);
};
