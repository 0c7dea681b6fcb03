#pragma once
// "返利帮助": a picture lesson and the eight common rebate questions on two pages under a tab strip,
// and a way to customer service. showType 0 opens on the lesson; any other value on the questions,
// with row showRow brought to the top. Nothing comes from the server.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class TabStrip;

class BTRebateHelpVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    BTRebateHelpVC() { setTitle("返利帮助"); }

    std::int32_t showType = 0;
    std::int32_t showRow = 0;
    void setShowType(std::int32_t t) { showType = t; }
    void setShowRow(std::int32_t r) { showRow = r; }

    std::vector<Json> quesAry;  // {title, content, rowH}

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void to_lesson();
    void to_question();
    void to_service();

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

    std::shared_ptr<ui::TableView> quesTable;
    std::shared_ptr<ui::ScrollView> mainScroll;

private:
    void initSubview();
    void addQuestion();

    std::shared_ptr<ui::Button> lessonBtn;
    std::shared_ptr<ui::Button> questionBtn;
    std::shared_ptr<TabStrip> strip_;
};
