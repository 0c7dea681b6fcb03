#pragma once
// The comment tab of the detail screens: a game's comments ten to a page with their first replies,
// loaded the first time the tab shows, appended on a pull at the bottom, started again on request.
// Locked at its top until the outer page pins; dragged back to its top it posts leaveTop.
#include <memory>
#include <string>
#include <vector>

#include "data/CommentModel.h"
#include "kit/PagedList.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "shell/StandIns.h"

class GameDetailCommentTableDelegate {
public:
    virtual ~GameDetailCommentTableDelegate() = default;
    virtual void gameDetailCommentTable_toLogin() = 0;
    virtual void gameDetailCommentTable_toCommentIncome(std::shared_ptr<CommentModel> model, std::int32_t type) = 0;
    virtual void gameDetailCommentTable_toCommentDetail(std::shared_ptr<CommentModel> model, std::int32_t move) = 0;
    virtual void gameDetailCommentTable_addComment(std::shared_ptr<CommentModel> model) = 0;
};

class GameDetailCommentTable : public ui::View,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public CommentCellDelegate {
public:
    static std::shared_ptr<GameDetailCommentTable> create(ui::Rect frame);
    explicit GameDetailCommentTable(ui::Rect frame) : ui::View(frame) {}

    std::string gameid;
    bool vcCanScroll = false;
    std::shared_ptr<ui::TableView> tableView;
    std::vector<std::shared_ptr<CommentModel>> commentAry;
    std::weak_ptr<GameDetailCommentTableDelegate> delegate;

    void setGameid(const std::string& id) { gameid = id; }
    void setDelegate(std::weak_ptr<GameDetailCommentTableDelegate> d) { delegate = std::move(d); }
    // Loads the first page only while no rows are held.
    void getData();
    // Starts again from page 1.
    void tableRefresh();
    void setVcCanScroll(bool can);
    static double getCellHeight(const CommentModel& model);

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath p) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath p) override;
    void scrollViewDidScroll(ui::ScrollView& sv) override;

    void commentCell_login() override;
    void commentCell_addComment(std::shared_ptr<CommentModel> model) override;
    void commentCell_success(std::shared_ptr<CommentModel> model, ui::IndexPath index) override;
    void commentCell_toCommentIncome(std::shared_ptr<CommentModel> model, std::int32_t type) override;
    void commentCell_toCommentDetail(std::shared_ptr<CommentModel> model, std::int32_t move) override;

private:
    void initSubview();
    void addRows(const Json& list, bool replace);
    void received(int page, const Json& data);

    std::shared_ptr<PagedList> paging_;
    std::shared_ptr<ui::View> tableFooter;   // no comments
    std::shared_ptr<ui::View> tableFooter1;  // the end of the list
};
