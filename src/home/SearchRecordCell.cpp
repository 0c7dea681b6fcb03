/*
 * Lays out a history row once, from the screen width, and leaves the word and the delete callback
 * to whoever fills the row. The button's action looks the callback up at tap time, so a reused
 * cell needs a new callback but no new action.
 */
#include "home/SearchRecordCell.h"

#include "kit/Kit.h"
#include "platform/ui/Screen.h"

std::shared_ptr<SearchRecordCell> SearchRecordCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<SearchRecordCell>(reuseIdentifier);
}

SearchRecordCell::SearchRecordCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    const double S = ui::Screen::width();
    contentView()->setBackgroundColor(ui::Color::white());
    contentView()->addSubview(Kit::imageView({10, 15, 20, 20}, "zrv_home_clock"));
    nameLab = Kit::label({40, 10, S - 120, 30}, 16, 0x666666);
    contentView()->addSubview(nameLab);
    deleteBtn = std::make_shared<ui::Button>(ui::Rect{S - 70, 0, 50, 50});
    deleteBtn->setIdentifier("SearchRecordCell.delete");
    deleteBtn->addSubview(Kit::imageView({20, 17, 16, 16}, "zrv_home_delete"));
    // The row is rebuilt for each word: the callback set last is the one that runs.
    deleteBtn->addAction(ui::TouchUpInside, [this](ui::Control&) {
        if (deleteSearchRecord) {
            // Deleting a word reloads or drops the table, which can replace this member during the
            // call; the copy keeps the running function alive.
            auto run = deleteSearchRecord;
            run();
        }
    });
    contentView()->addSubview(deleteBtn);
}
