/*
 * Reads, scales, rounds and prints amounts as whole millionths of a yuan. Parsing gathers the
 * digits and the place of the point separately and builds the integer from them, so no float is
 * involved. Printing goes through roundedCents, while the fee rules work on the unrounded value
 * through percent.
 */
#include "kit/Money.h"

#include <cctype>
#include <cstdio>
#include <string>

Money Money::fromText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The mantissa's digits, and how many of them stand before the point.
    std::string digits;
    // Counts the digits before the decimal point, so an exponent only has to shift it: "12.5e1"
    // gives digits "125" and point 2, then 3, which reads as 125.
    long point = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) digits += text[i];
    point = static_cast<long>(digits.size());
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) digits += text[i];
    }
    if (digits.empty()) return {};
    // An exponent as a number reads it ("1e3" is 1000, "2.5E-1" is 0.25); without digits after
    // it the "e" is just the next character.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool down = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) down = text[j++] == '-';
        long exponent = 0;
        bool any = false;
        for (; j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])); ++j) {
            any = true;
            // Growth stops at three digits (at most 999), which bounds the loop over point below;
            // further exponent digits are still consumed.
            if (exponent < 100) exponent = exponent * 10 + (text[j] - '0');
        }
        if (any) point += down ? -exponent : exponent;
    }
    // Amounts beyond a trillion yuan are not money this app sees; keep the arithmetic safe.
    std::int64_t whole = 0;
    // A point beyond the digits pads with zeros ("1e3" has one digit and point 4); a point of zero
    // or less leaves the whole part 0.
    for (long k = 0; k < point; ++k) {
        const int d = k < static_cast<long>(digits.size()) ? digits[static_cast<std::size_t>(k)] - '0' : 0;
        if (whole < 1000000000000LL) whole = whole * 10 + d;
    }
    std::int64_t fraction = 0, scale = 100000;
    // The scale drops even for skipped places: "5e-2" has point -1, so the 5 at index 0 meets
    // scale 10000 and gives 50000 millionths, 0.05.
    for (long k = point; k < point + 6; ++k, scale /= 10) {
        if (k < 0 || k >= static_cast<long>(digits.size())) continue;
        fraction += (digits[static_cast<std::size_t>(k)] - '0') * scale;
    }
    std::int64_t micros = whole * 1000000 + fraction;
    return Money(negative ? -micros : micros);
}

Money Money::percent(std::int64_t p) const { return Money(micros_ * p / 100); }

std::int64_t Money::roundedCents() const {
    std::int64_t m = micros_ < 0 ? -micros_ : micros_;
    // Half a cent is 5000 millionths, added to the magnitude because integer division truncates:
    // 19995000 becomes 20000000, which is 2000 cents.
    std::int64_t cents = (m + 5000) / 10000;
    return micros_ < 0 ? -cents : cents;
}

std::string Money::text() const {
    std::int64_t cents = roundedCents();
    // The sign comes from the rounded cents, so -0.004 prints "0.00" without a minus.
    std::int64_t a = cents < 0 ? -cents : cents;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>(a / 100),
                  static_cast<long long>(a % 100));
    return buf;
}

Money Money::listingNet(Money price) {
    // 5 % falls below 5 yuan for prices under 100: 80 brings 75, and 3 brings 0 instead of -2. At
    // 100 both branches would give 95.
    if (price.percent(5) < fromYuan(5)) {
        Money net = price - fromYuan(5);
        return net <= Money() ? Money() : net;
    }
    return price.percent(95);
}

Money Money::withdrawalArrives(Money amount) { return amount.percent(82); }
