#pragma once
// One group of the common questions as answer cards; the centre sets the group, the title and the
// row brought to the top. A group outside 1 to 4 lists nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class QuestionVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::int32_t questionType = 0;
    std::int32_t row = 0;
    void setQuestionType(std::int32_t t) { questionType = t; }
    void setRow(std::int32_t r) { row = r; }

    std::vector<Json> quesAry;  // {title, content, rowH}
    std::shared_ptr<ui::TableView> quesTable;

    static std::vector<Json> addQuestion1();
    static std::vector<Json> addQuestion2();
    static std::vector<Json> addQuestion3();
    static std::vector<Json> addQuestion4();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

private:
    void initSubview();
};
