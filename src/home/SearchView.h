#pragma once
// The game search overlay the hall lays over the whole screen: a card grows out of the top-right
// corner with the search box; every change of the text searches the catalogue by name (pages of
// 15), the words searched are kept in the search history, shown when the overlay opens. Choosing a
// result closes the overlay and hands the game to the host.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameModel.h"
#include "kit/PagedList.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class SearchView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // -initWithFrame: builds the views and starts the opening.
    static std::shared_ptr<SearchView> create(ui::Rect frame);
    explicit SearchView(ui::Rect frame) : ui::View(frame) {}

    double statusHeight = 0;
    double viewW = 0;
    std::vector<std::string> historyAry;
    std::vector<std::shared_ptr<GameModel>> searchAry;
    std::vector<std::string> deleteAry;
    std::string gamename;
    std::shared_ptr<ui::View> blackView, backView, navView;
    std::shared_ptr<ui::TextField> searchText;
    std::shared_ptr<ui::TableView> historyTable, searchTable;
    std::function<void(std::shared_ptr<GameModel>)> chooseGame;

    void setChooseGame(std::function<void(std::shared_ptr<GameModel>)> f) { chooseGame = std::move(f); }

    void searchGame();       // the first page of the current word
    void searchGame1();      // the next page
    void searchGameClick();  // "搜索" and the keyboard's search key
    void textFieldDidChange();
    void backSearch();
    void deleteRecord();     // "清除搜索历史"
    void deleteGamename();   // the deletions kept until closing
    void addHistoryTable();
    void addSearchTable();

    int page() const { return paging_ ? paging_->page() : 1; }

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath indexPath) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) override;
    void scrollViewDidScroll(ui::ScrollView& sv) override;

private:
    void build();
    void open();
    void readHistory();
    void sizeHistory(bool animated);
    void sizeResults();
    void deleteHistoryWord(const std::string& word);
    void keepWord(const std::string& word);  // stores a searched word, cancelling its pending deletion
    double listHeight(std::size_t rows, double extra) const;

    std::shared_ptr<PagedList> paging_;
    bool closing_ = false;
};
