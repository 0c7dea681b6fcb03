#pragma once
// Rows of one query, read column by column by name; a failed query gives a set without rows.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class DBResultSet {
public:
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

    DBResultSet() = default;
    DBResultSet(std::vector<std::string> columns, std::vector<std::vector<Value>> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}

    // Moves to the next row; false when there is none. Starts before the first row.
    bool next();
    std::size_t rowCount() const { return rows_.size(); }
    const std::vector<std::string>& columns() const { return columns_; }

    // The current row's value of a column: texts as they are, numbers in decimal; "" for NULL or
    // an unknown column.
    std::string stringForColumn(std::string_view column) const;
    // Numbers as they are, numeric texts parsed, anything else 0.
    std::int64_t longForColumn(std::string_view column) const;
    int intForColumn(std::string_view column) const { return static_cast<int>(longForColumn(column)); }
    bool columnIsNull(std::string_view column) const;

    // For the store: replaces one row's value of a column with a text.
    void setStringForColumn(std::size_t row, std::string_view column, std::string value);

private:
    const Value* current(std::string_view column) const;
    int indexOf(std::string_view column) const;

    std::vector<std::string> columns_;
    std::vector<std::vector<Value>> rows_;
    std::size_t cursor_ = 0;   // one past the current row; 0 before the first
};
