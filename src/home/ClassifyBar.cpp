/*
 * Builds a row of title buttons once, keeps one of them chosen and moves an outlined pill behind
 * it. Taps and operationFromBlock both end in itemClick, which recolours the titles, tells the
 * host, then animates the pill and scrolls. btnLists and visibleItemList are matched by position,
 * and maxWidth carries the layout from one item to the next.
 */
#include "home/ClassifyBar.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"

namespace {
constexpr std::uint32_t kTitle = 0x6F6F6F;
constexpr std::uint32_t kAccent = 0xFF982C;
}  // namespace

void ClassifyBar::setVisibleItemList(std::vector<std::shared_ptr<GenreModel>> list) {
    visibleItemList = std::move(list);
    // The pill doubles as the mark that the bar has been built.
    if (btnBackView) return;
    const double h = frame().size.height;
    // Fits a first title 26 wide: the first item starts at 20, so 10 points on each side give x 10
    // and width 46. The pill is added before the items, which therefore lie above it.
    btnBackView = std::make_shared<ui::View>(ui::Rect{10, (h - 20) / 2, 46, 20});
    btnBackView->setCornerRadius(10);
    btnBackView->setClipsToBounds(true);
    btnBackView->setBorder(1, ui::Color::fromHex(kAccent));
    btnBackView->setUserInteractionEnabled(false);
    addSubview(btnBackView);

    // The left edge of the next item. With titles 26 and 39 wide the items start at 20 and 78, and
    // maxWidth ends at 149.
    maxWidth = 20;
    setBackgroundColor(ui::Color::white());
    setContentInset({0, 0, 0, 50});
    setShowsHorizontalScrollIndicator(false);
    for (const auto& record : visibleItemList) makeItemWithTitle(record);
    setContentSize({maxWidth, h});
}

void ClassifyBar::makeItemWithTitle(const std::shared_ptr<GenreModel>& record) {
    const double w = calculateSizeWithFont(13, record).size.width;
    const double h = frame().size.height;
    auto btn = std::make_shared<ui::Button>(ui::Rect{maxWidth, 0, w, h});
    btn->setTitle(record ? record->name : "");
    btn->setFont(ui::Font::system(13));
    btn->setTitleColor(ui::Color::fromHex(kTitle));
    btn->setTitleColor(ui::Color::fromHex(kTitle), ui::StateHighlighted);
    std::weak_ptr<ClassifyBar> weak = std::static_pointer_cast<ClassifyBar>(sharedView());
    // The button stores this closure, so holding itself strongly in it would be a cycle.
    std::weak_ptr<ui::Button> weakBtn = btn;
    btn->addAction(ui::TouchUpInside, [weak, weakBtn](ui::Control&) {
        auto self = weak.lock();
        auto b = weakBtn.lock();
        if (self && b) self->itemClick(b);
    });
    maxWidth += w + 32;
    btnLists.push_back(btn);
    addSubview(btn);
    // The first item made starts out chosen, without a call to the host.
    if (!btnSelect) {
        btn->setTitleColor(ui::Color::fromHex(kAccent));
        btnSelect = btn;
    }
    setContentSize({maxWidth, h});
}

void ClassifyBar::itemClick(const std::shared_ptr<ui::Button>& button) {
    if (!button) return;
    // A tap on the item already chosen skips the recolouring and the callback but still places the
    // pill and scrolls.
    if (button != btnSelect) {
        if (btnSelect) btnSelect->setTitleColor(ui::Color::fromHex(kTitle));
        button->setTitleColor(ui::Color::fromHex(kAccent));
        btnSelect = button;
        std::size_t i = 0;
        while (i < btnLists.size() && btnLists[i] != button) ++i;
        // Both bounds are checked because a later setVisibleItemList can leave a list shorter than
        // the row of buttons.
        if (i < btnLists.size() && i < visibleItemList.size() && listBarItemClickBlock) {
            // The host may rebuild the bar from its callback: keep it alive meanwhile.
            auto keep = sharedView();
            listBarItemClickBlock(visibleItemList[i], static_cast<std::int32_t>(i));
        }
    }
    // The pill spans the item with 10 points on both sides, then the bar scrolls it into view.
    std::weak_ptr<ClassifyBar> weak = std::static_pointer_cast<ClassifyBar>(sharedView());
    const ui::Rect b = button->frame();
    ui::Rect pill = btnBackView ? btnBackView->frame() : ui::Rect{};
    pill.origin.x = b.origin.x - 10;
    pill.size.width = b.size.width + 20;
    auto backView = btnBackView;
    ui::Animation::animate(
        0.3, [backView, pill] { if (backView) backView->setFrame(pill); },
        [weak, x = b.origin.x](bool) {
            auto self = weak.lock();
            if (!self) return;
            const double S = ui::Screen::width();
            const double C = self->maxWidth;
            double offset = 0;
            // With a screen of 375 and maxWidth 900, an item at 100 scrolls to 0, one at 400
            // scrolls to 250 and so sits 150 from the left edge, and one at 750 scrolls to 580.
            if (x < C - 200) {
                offset = x >= S - 150 ? x - 150 : 0;
            } else {
                offset = C - 320;  // unclamped: a narrow bar shifts its items to the right
            }
            self->setContentOffset({offset, 0}, true);
        });
}

void ClassifyBar::operationFromBlock(std::int32_t code, const std::shared_ptr<GenreModel>& record, std::int32_t) {
    if (code != 0 || btnLists.empty()) return;
    // The index is 0 when no name matches, never negative, so the cast is harmless.
    const auto i = static_cast<std::size_t>(findIndexOfListWithTitle(record));
    if (i < btnLists.size()) itemClick(btnLists[i]);
}

std::int32_t ClassifyBar::findIndexOfListWithTitle(const std::shared_ptr<GenreModel>& record) const {
    if (!record) return 0;
    for (std::size_t i = 0; i < visibleItemList.size(); ++i) {
        if (visibleItemList[i] && visibleItemList[i]->name == record->name) return static_cast<std::int32_t>(i);
    }
    return 0;
}

ui::Rect ClassifyBar::calculateSizeWithFont(std::int32_t size, const std::shared_ptr<GenreModel>& record) const {
    const std::string text = record ? record->name : "";
    // The huge width limit keeps a long title on one line; a missing record is measured as empty
    // text.
    ui::Size s = ui::TextLayout::measure(text, ui::Font::system(size), {1e6, frame().size.height});
    return {0, 0, s.width, s.height};
}
