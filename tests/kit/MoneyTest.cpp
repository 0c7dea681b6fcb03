/*
 * Pins the money arithmetic: reading an amount from text into whole micros, showing it with two
 * decimals, and working out what listing, withdrawal and recycling pay. Results keep their digits
 * below a cent until `text()` rounds them, so a minimum is compared with the finer value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/Money.h"

TEST(MoneyTest, ReadsTheLeadingNumberOfAText) {
    struct Case {
        const char* text;
        std::int64_t micros;
    };
    // Leading spaces and trailing text are skipped, and digits past the sixth decimal are cut, not
    // rounded: 1.2345678 gives 1234567. 3e-7 is 0.3 micros and so 0, while 1e999 stops at 10^18
    // micros.
    for (Case c : {Case{"", 0}, Case{"abc", 0}, Case{"0", 0}, Case{"6", 6000000}, Case{"39.99", 39990000},
                   Case{"25.5", 25500000}, Case{" 12.5元", 12500000}, Case{".5", 500000}, Case{"-5", -5000000},
                   Case{"1.2345678", 1234567}, Case{"99999", 99999000000},
                   // An exponent as a number reads it; an "e" without digits ends the number.
                   Case{"1e3", 1000000000}, Case{"2.5E-1", 250000}, Case{"1.5e+2", 150000000}, Case{"12e", 12000000},
                   Case{"3e-7", 0}, Case{"-1e2", -100000000}, Case{"1e999", 1000000000000000000}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Money::fromText(c.text).micros(), c.micros);
    }
}

TEST(MoneyTest, ShowsTwoDecimalsRoundedHalfUp) {
    struct Case {
        const char* amount;
        const char* text;
    };
    // A half goes away from zero, so -1.255 shows -1.26; 19.994999 is one micro short of the half
    // cent and stays at 19.99.
    for (Case c : {Case{"0", "0.00"}, Case{"19.995", "20.00"}, Case{"19.994999", "19.99"}, Case{"16.605", "16.61"},
                   Case{"0.005", "0.01"}, Case{"0.004999", "0.00"}, Case{"-1.255", "-1.26"},
                   Case{"123456.785", "123456.79"}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(Money::fromText(c.amount).text(), c.text);
    }
}

TEST(MoneyTest, ListingNetKeepsFiveYuanBelowAHundredElseNinetyFivePercent) {
    struct Case {
        const char* price;
        const char* net;
    };
    // Below 100 the net is the price less 5 but not under zero, so 1 gives 0.00 and not -4.00;
    // from 100 on, 101 × 0.95 = 95.95.
    for (Case c : {Case{"1", "0.00"}, Case{"5", "0.00"}, Case{"6", "1.00"}, Case{"99", "94.00"}, Case{"99.99", "94.99"},
                   Case{"100", "95.00"}, Case{"101", "95.95"}, Case{"200", "190.00"}, Case{"99999", "94999.05"},
                   Case{"", "0.00"}}) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(Money::listingNet(Money::fromText(c.price)).text(), c.net);
    }
}

TEST(MoneyTest, WithdrawalArrivesAtEightyTwoPercentAndTheMinimumReadsTheTypedValue) {
    struct Case {
        const char* amount;
        const char* arrives;
        bool passesMinimum;  // at least 20
    };
    // The minimum looks at the typed amount, not at what arrives: 20 passes though 16.40 arrives.
    // 20.25 × 0.82 = 16.605 shows as 16.61.
    for (Case c : {Case{"20", "16.40", true}, Case{"19.99", "16.39", false}, Case{"25.5", "20.91", true},
                   Case{"20.25", "16.61", true}, Case{"", "0.00", false}}) {
        SCOPED_TRACE(c.amount);
        Money amount = Money::fromText(c.amount);
        EXPECT_EQ(Money::withdrawalArrives(amount).text(), c.arrives);
        EXPECT_EQ(amount >= Money::fromYuan(20), c.passesMinimum);
    }
}

TEST(MoneyTest, RecyclingIsChargesTimesTheRatioAndItsMinimumTestsTheUnroundedValue) {
    struct Case {
        std::vector<const char*> charges;
        int ratio;
        const char* total;
        const char* proceeds;
        bool withdrawable;  // proceeds of at least 20
    };
    // 39.99 at 50 % is 19.995, which shows as 20.00 but is still below 20, so it is not
    // withdrawable.
    for (const Case& c : {Case{{"39.99"}, 50, "39.99", "20.00", false}, Case{{"40"}, 50, "40.00", "20.00", true},
                          Case{{"10.5", "30.25"}, 30, "40.75", "12.23", false},
                          Case{{"100", "0.01"}, 100, "100.01", "100.01", true}}) {
        SCOPED_TRACE(c.proceeds);
        Money total;
        for (const char* one : c.charges) total = total + Money::fromText(one);
        Money proceeds = Money::recycling(total, c.ratio);
        EXPECT_EQ(total.text(), c.total);
        EXPECT_EQ(proceeds.text(), c.proceeds);
        EXPECT_EQ(!(proceeds < Money::fromYuan(20)), c.withdrawable);
    }
}
