/*
 * Joins the card's three fields with commas, leaving the number's masking to RealNameMask.
 */
#include "points/BankCardLine.h"

#include "account/RealNameMask.h"

std::string BankCardLine::text(const Json& card) {
    return foundation::str(card, "bank_name") + "," + RealNameMask::cardNumber(foundation::str(card, "bank_num")) +
           "," + foundation::str(card, "real_name");
}
