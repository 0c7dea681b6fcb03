#pragma once
// One ranking board: a table of users under a cover that shows the first place, a line at the
// bottom with the signed-in user's own place (only when someone was signed in as the board was
// built), and the pull-down spinner above the table.
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

class RankModel;
class RefreshView;
class UserModel;
class UserRankView;

class UserRankViewDelegate {
public:
    virtual ~UserRankViewDelegate() = default;
    virtual void rankTableClick(const std::shared_ptr<RankModel>& model) = 0;
    virtual void rankTableRefresh() = 0;
    virtual void rankTableContentOffset(UserRankView& view, ui::Point point) = 0;
};

class UserRankView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // The table rests with its first row under a cover this high.
    static constexpr double kCover = 240;

    static std::shared_ptr<UserRankView> create(ui::Rect frame);
    explicit UserRankView(ui::Rect frame) : ui::View(frame) {}

    void setRankType(const std::string& type);
    void setDict(const Json& data);

    std::string rankType;
    std::vector<Json> rankAry;
    std::shared_ptr<UserModel> userModel;
    std::weak_ptr<UserRankViewDelegate> delegate;

    std::shared_ptr<ui::TableView> rankTable;
    std::shared_ptr<ui::View> headView;
    std::shared_ptr<ui::ImageView> backImg, maskImg, headImg;
    std::shared_ptr<ui::Label> headTipLab;
    std::shared_ptr<ui::View> footView;
    std::shared_ptr<ui::ImageView> myHeadImg;
    std::shared_ptr<ui::Label> rankLab, footTipLab1, footTipLab2, pointLab;
    std::shared_ptr<ui::Button> helpBtn;
    std::shared_ptr<RefreshView> refreshView;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;
    void scrollViewDidScroll(ui::ScrollView& sv) override;

    // The pop-up explaining the boards, over the current screen's view.
    static void showExplanation();

private:
    void build();
    void buildFoot();
    std::shared_ptr<RankModel> model(std::size_t row) const;
    void stopSpinnerLater();
};
