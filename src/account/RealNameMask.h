#pragma once
// How stored personal data is shown once the server has it: counted in characters (UTF-8 code
// points; a byte that is not valid UTF-8 counts as one character and is shown as U+FFFD).
#include <string>

class RealNameMask {
public:
    // "张*": the first character and "*"; an empty name stays empty.
    static std::string name(const std::string& realName);
    // "1101****1234": the first four characters, "****", the last four; under four characters unmasked.
    static std::string idNumber(const std::string& id);
    // "****1234": a card number of more than four characters without "*" shows only its last four.
    static std::string cardNumber(const std::string& number);
};
