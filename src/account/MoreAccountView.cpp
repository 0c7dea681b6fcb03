/*
 * Reads the remembered account names from the database and shows them as a column of buttons in a
 * centred panel over a dimmed cover. create fills accAry first and then builds the subviews from
 * it once, so a later change to accAry does not show. A tapped row goes through choose, which
 * takes the picker down before it tells the delegate. The tap handlers hold the picker weakly,
 * because the picker owns the controls that own them.
 */
#include "account/MoreAccountView.h"

#include "data/DBHelper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

std::shared_ptr<MoreAccountView> MoreAccountView::create(ui::Rect frame) {
    auto v = std::make_shared<MoreAccountView>(frame);
    {
        // The inner scope ends the result set and the database object before any view is built.
        DBHelper db;
        auto rows = db.getAllAccount();
        while (rows.next()) v->accAry.push_back(rows.stringForColumn("account"));
        db.close();
    }
    v->initSubview();
    return v;
}

void MoreAccountView::initSubview() {
    setBackgroundColor(ui::Color::black(0.4));
    std::weak_ptr<MoreAccountView> weak = std::static_pointer_cast<MoreAccountView>(sharedView());
    onTap([weak] {
        if (auto self = weak.lock()) self->removeFromSuperview();
    });

    const double width = frame().width() - 60;
    // The extra one is the title row: three accounts give 40 * (1 + 3) = 160 points, and in a
    // frame 640 high the panel then starts at (640 - 160) / 2 = 240.
    const double height = rowHeight * (1 + static_cast<double>(accAry.size()));
    auto panel = std::make_shared<ui::View>(ui::Rect{30, (frame().height() - height) / 2, width, height});
    panel->setBackgroundColor(ui::Color::white());
    panel->setCornerRadius(8);
    panel->setClipsToBounds(true);
    panel->setIdentifier("MoreAccountView.panel");
    // Taps on the panel stay on it: the title does nothing.
    panel->onTap([] {});
    addSubview(panel);

    auto title = std::make_shared<ui::Label>(ui::Rect{0, 0, width, rowHeight});
    title->setText("请选择账号");
    title->setTextColor(ui::Color::fromHex(0x666666));
    title->setFont(ui::Font::system(15));
    title->setTextAlignment(ui::TextAlignment::Center);
    panel->addSubview(title);

    double y = rowHeight;
    for (const auto& name : accAry) {
        // The hairline shares its y with the top of its row, so the first one also parts the title
        // from the names.
        auto line = std::make_shared<ui::View>(ui::Rect{0, y, width, 0.5});
        line->setBackgroundColor(ui::Color::fromHex(0xEEEEEE));
        panel->addSubview(line);
        auto row = std::make_shared<ui::Button>(ui::Rect{0, y, width, rowHeight});
        row->setTitle(name);
        row->setTitleColor(ui::Color::fromHex(0x666666));
        row->setFont(ui::Font::system(14));
        // name is captured as a copy, since the tap comes long after the loop has ended.
        row->addAction(ui::TouchUpInside, [weak, name](ui::Control&) {
            if (auto self = weak.lock()) self->choose(name);
        });
        panel->addSubview(row);
        y += rowHeight;
    }
}

void MoreAccountView::choose(const std::string& account) {
    // Leaving the superview can release the last owner of this picker; keep holds it alive until
    // the delegate has been read and called.
    auto keep = std::static_pointer_cast<MoreAccountView>(sharedView());
    removeFromSuperview();
    if (auto d = delegate.lock()) d->chooseAccount(account);
}
