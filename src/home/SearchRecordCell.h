#pragma once
// A word of the game search history: the clock icon, the word and its delete button.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class SearchRecordCell : public ui::TableViewCell {
public:
    static std::shared_ptr<SearchRecordCell> create(const std::string& reuseIdentifier);
    explicit SearchRecordCell(const std::string& reuseIdentifier);

    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Button> deleteBtn;
    std::function<void()> deleteSearchRecord;
    void setDeleteSearchRecord(std::function<void()> f) { deleteSearchRecord = std::move(f); }
};
