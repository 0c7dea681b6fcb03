#pragma once
// A game collection put together on the server and known here only by its id: the title in the bar,
// the description in a strip under it and the games as rows of their own kind. Asked for once.
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class GameModel;

class GameCollectVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::string allId;  // the collection, sent as `id`; set by the opener
    void setAllId(const std::string& id) { allId = id; }

    std::vector<std::shared_ptr<GameModel>> gameAry;
    std::shared_ptr<ui::Label> desLab;
    std::shared_ptr<ui::TableView> gameTable;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getGame();

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) override;

private:
    void initSubview();
    void takeReply(const Json& reply);
};
