#pragma once
// A row of the safety list and of the settings list: the caption at the left, the status at the
// right (red "（不安全）" when the mobile is unset) and an arrow while the row can be opened.
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class AccountSafeCell : public ui::TableViewCell {
public:
    explicit AccountSafeCell(std::string reuseIdentifier) : ui::TableViewCell(std::move(reuseIdentifier)) {}
    static std::shared_ptr<AccountSafeCell> create(const std::string& reuseIdentifier);

    // A row dictionary: title, msg, type ("0": arrow), vc.
    void setCellData(const Json& row);
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> msgLabel_;
    std::shared_ptr<ui::ImageView> arrow_;
};
