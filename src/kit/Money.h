#pragma once
// An amount of yuan (gold) held exactly, never in a float: in millionths of a yuan, so cents times
// a percentage, and that times another, stay exact. Shown "%.2f" rounded half up; checks such as
// minimums compare the unrounded value (19.995 shows "20.00" and is still below 20).
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

class Money {
public:
    Money() = default;
    static Money fromCents(std::int64_t cents) { return Money(cents * 10000); }
    static Money fromYuan(std::int64_t yuan) { return Money(yuan * 1000000); }
    // The leading decimal number of a text, as the screens read a typed or sent amount ("12.5元" is
    // 12.5; "", "abc" are 0); digits past the sixth decimal are dropped.
    static Money fromText(std::string_view text);

    // × percent ÷ 100, exact to the millionth (beyond that truncated toward zero).
    Money percent(std::int64_t percent) const;
    Money operator+(Money o) const { return Money(micros_ + o.micros_); }
    Money operator-(Money o) const { return Money(micros_ - o.micros_); }
    auto operator<=>(const Money&) const = default;

    // Rounded half up (away from zero) to cents.
    std::int64_t roundedCents() const;
    // "%.2f" of the amount, half up: "20.00", "0.50", "-1.25".
    std::string text() const;
    std::int64_t micros() const { return micros_; }

    // What a listing brings its seller: the fee is 5 %, but at least 5 yuan; never below 0.
    static Money listingNet(Money price);
    // What reaches the bank of a gold withdrawal: 82 % (an 18 % fee).
    static Money withdrawalArrives(Money amount);
    // Gold for recycled sub-accounts: their charges × the game's ratio in percent.
    static Money recycling(Money charges, std::int64_t ratioPercent) { return charges.percent(ratioPercent); }

private:
    explicit Money(std::int64_t micros) : micros_(micros) {}
    std::int64_t micros_ = 0;
};
