#pragma once
// The market's listing lists on the kit's paged list (the trade tab's and "成交动态"): trade_goods_list
// ten a page from the time anchor, a page without a list ends it and the footer goes; refusals are
// only shown (a toast, the table reloaded): "no_login" means nothing to a list anybody may read.
// A page with a list takes the table's footer view away.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GoodsModel.h"
#include "kit/PagedList.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class GoodsListPaging {
public:
    struct Query {
        std::string scene;
        std::string gameid;
        std::string orderBy;
    };
    // `rows` shares the screen's ownership (its listings); `query` is read as each page is sent.
    // The screen's own `reply` hook runs after a refusal is shown, its `received` after the footer
    // is taken away.
    static std::shared_ptr<PagedList> attach(const std::shared_ptr<ui::ViewController>& screen,
                                             const std::shared_ptr<ui::TableView>& table,
                                             std::shared_ptr<std::vector<std::shared_ptr<GoodsModel>>> rows,
                                             std::function<Query()> query, PagedList::Host own = {});
};
