#pragma once
// The guide of BT rebate applications: fixed questions, each a row that opens in place to show its
// answer; any number may be open at once. The prize guide (H5FLGuideView) is the same view with its
// own entries.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/MsgModel.h"
#include "platform/ui/TableView.h"

class FLGuideView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // A question and the lines of its answer.
    using Entry = std::pair<std::string, std::vector<std::string>>;

    static std::shared_ptr<FLGuideView> create(ui::Rect frame);
    explicit FLGuideView(ui::Rect frame);

    std::vector<std::shared_ptr<MsgModel>> msgAry;
    std::shared_ptr<ui::TableView> guideTable;

    // The entries, answers joined by line breaks.
    static std::vector<Entry> entries();

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;
    void didMoveToSuperview() override;

protected:
    FLGuideView(ui::Rect frame, const std::vector<Entry>& entries);
    void initSubview();
};
