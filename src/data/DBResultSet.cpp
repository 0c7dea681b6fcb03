/*
 * Holds the rows of a query in memory and reads them through a cursor. next() must succeed once
 * before a column can be read; the readers go through current(), which yields null for a missing
 * row or column, and each turns that into its own neutral value.
 */
#include "data/DBResultSet.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

bool DBResultSet::next() {
    // The cursor stays on the last row at the end: with two rows it goes 0, 1, 2, and a third call
    // returns false with row two still readable.
    if (cursor_ >= rows_.size()) return false;
    ++cursor_;
    return true;
}

int DBResultSet::indexOf(std::string_view column) const {
    // The comparison is exact, case included, and the first of two equal names wins.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == column) return static_cast<int>(i);
    return -1;
}

const DBResultSet::Value* DBResultSet::current(std::string_view column) const {
    if (cursor_ == 0 || cursor_ > rows_.size()) return nullptr;
    int i = indexOf(column);
    if (i < 0) return nullptr;
    const auto& row = rows_[cursor_ - 1];
    return static_cast<std::size_t>(i) < row.size() ? &row[i] : nullptr;
}

std::string DBResultSet::stringForColumn(std::string_view column) const {
    const Value* v = current(column);
    if (!v) return {};
    if (auto s = std::get_if<std::string>(v)) return *s;
    if (auto i = std::get_if<std::int64_t>(v)) return std::to_string(*i);
    if (auto d = std::get_if<double>(v)) {
        char buf[64];
        // Gives the shortest text that reads back as the same number, whatever the locale: 2.0
        // becomes "2", 0.1 becomes "0.1".
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);
        return ec == std::errc() ? std::string(buf, end) : std::string();
    }
    return {};
}

std::int64_t DBResultSet::longForColumn(std::string_view column) const {
    const Value* v = current(column);
    if (!v) return 0;
    if (auto i = std::get_if<std::int64_t>(v)) return *i;
    if (auto d = std::get_if<double>(v)) {
        if (!std::isfinite(*d)) return 0;
        // Clamped just inside the 64-bit range, since casting a double beyond it is undefined.
        // Other values lose their fraction: -2.7 gives -2.
        if (*d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
        if (*d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(*d);
    }
    if (auto s = std::get_if<std::string>(v)) {
        std::int64_t out = 0;
        const char* b = s->data();
        // Leading digits are enough: "12abc" gives 12, while " 12", "abc" and a number too large
        // for 64 bits give 0.
        auto [p, ec] = std::from_chars(b, b + s->size(), out);
        return ec == std::errc() ? out : 0;
    }
    return 0;
}

bool DBResultSet::columnIsNull(std::string_view column) const {
    const Value* v = current(column);
    return !v || std::holds_alternative<std::monostate>(*v);
}

void DBResultSet::setStringForColumn(std::size_t row, std::string_view column, std::string value) {
    int i = indexOf(column);
    // The row counts from 0 and does not depend on the cursor; a position outside the set is
    // ignored.
    if (i < 0 || row >= rows_.size() || static_cast<std::size_t>(i) >= rows_[row].size()) return;
    rows_[row][i] = std::move(value);
}
