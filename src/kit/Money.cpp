#include "kit/Money.h"

#include <cctype>
#include <cstdio>

Money Money::fromText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t whole = 0;
    bool digits = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        digits = true;
        // Amounts beyond a trillion yuan are not money this app sees; keep the arithmetic safe.
        if (whole < 1000000000000LL) whole = whole * 10 + (text[i] - '0');
    }
    std::int64_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        std::int64_t scale = 100000;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            digits = true;
            fraction += (text[i] - '0') * scale;
            scale /= 10;
        }
    }
    if (!digits) return {};
    std::int64_t micros = whole * 1000000 + fraction;
    return Money(negative ? -micros : micros);
}

Money Money::percent(std::int64_t p) const { return Money(micros_ * p / 100); }

std::int64_t Money::roundedCents() const {
    std::int64_t m = micros_ < 0 ? -micros_ : micros_;
    std::int64_t cents = (m + 5000) / 10000;
    return micros_ < 0 ? -cents : cents;
}

std::string Money::text() const {
    std::int64_t cents = roundedCents();
    std::int64_t a = cents < 0 ? -cents : cents;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>(a / 100),
                  static_cast<long long>(a % 100));
    return buf;
}

Money Money::listingNet(Money price) {
    if (price.percent(5) < fromYuan(5)) {
        Money net = price - fromYuan(5);
        return net <= Money() ? Money() : net;
    }
    return price.percent(95);
}

Money Money::withdrawalArrives(Money amount) { return amount.percent(82); }
