/*
 * Lets the user put labels together within a limit on their total length. The state is held twice:
 * getLabAry lists the chosen labels, and label_selected marks them in labAry, the six groups on
 * offer, so a tap in either area has to update both, matched by id. labReply fills the two from
 * the server; after that taps change local state until saveLabData sends the whole choice.
 * buildOffers must run before layoutChosen, which places the areas by the pager height worked out
 * there.
 */
#include "community/PersonalStyleSetVC.h"

#include <algorithm>

#include "account/LoginVC.h"
#include "data/ModelRule.h"
#include "kit/Kit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"

namespace {

constexpr double kChosenTop = 180;
// Height of the offers' area with the pager at its least: 50 of heading, 200 of pager and 20 of
// page dots, with 20 to spare. layoutChosen adds what a taller pager needs.
constexpr double kOfferHeight = 290;
// Distance from one row to the next. The buttons are 27 high, so chosen rows stand 10 apart and
// offered rows, at 34, stand 7 apart.
constexpr double kChipPitch = 37;
constexpr double kOfferPitch = 34;

// Lengths are counted in UTF-16 units: a common Chinese character counts 1, an emoji outside the
// basic plane 2. Adding and removing must both count this way, or lab_current drifts.
std::int32_t units(const std::string& text) { return static_cast<std::int32_t>(ui::Utf16::length(text)); }

// The look shared by offers and chips; 13.5 is half their height of 27, which rounds the ends
// fully.
void roundChip(ui::Button& b) {
    b.setBackgroundColor(ui::Color::white());
    b.setBorder(1, ui::Color::fromHex(0xEEEEEE));
    b.setCornerRadius(13.5);
    b.setFont(ui::Font::system(14));
    b.setTitleColor(ui::Color::fromHex(0x666666));
}

// The title's colour is not touched here: it follows from the selected state, for which
// buildOffers sets a colour of its own.
void plainLook(ui::Button& b) {
    b.setSelected(false);
    b.setBorder(1, ui::Color::fromHex(0xEEEEEE));
}

void chosenLook(ui::Button& b) {
    b.setSelected(true);
    b.setBorder(1, ui::Color::fromHex(0xFF982C));
}

}  // namespace

// Groups are numbered from 1, as label_type is. Any other number gives nullptr, so a caller has to
// stay within 1 to 6.
const char* PersonalStyleSetVC::groupHeading(int type) {
    static const char* const headings[] = {"从星座开始认识", "这就是我呀",   "我喜欢这些，你呢",
                                           "现在的我，emmm", "我真的信了哒", "这是个二次元的形容"};
    return type >= 1 && type <= 6 ? headings[type - 1] : nullptr;
}

// Every id is followed by a comma, the last one too: 3 and 7 give "3,7,". With nothing chosen the
// text is empty.
std::string PersonalStyleSetVC::labelIds(const std::vector<std::shared_ptr<LabModel>>& chosen) {
    std::string out;
    for (const auto& l : chosen) out += std::to_string(l->label_id) + ",";
    return out;
}

void PersonalStyleSetVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    setTitle("个性设置");
    // The button belongs to the screen, so its action holds the screen weakly; a strong reference
    // would keep the two alive for ever.
    std::weak_ptr<PersonalStyleSetVC> weak = self<PersonalStyleSetVC>();
    saveBtn = Kit::button({0, 0, 60, 30}, "保存", 15, 0xFFFFFF, 0xFF7B00, 15);
    saveBtn->setIdentifier("PersonalStyleSetVC.save");
    saveBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->saveLabData();
    });
    navigationItem().setRightItem(ui::BarButtonItem::withView(saveBtn));
    // The bar was drawn for the push before this item existed.
    if (auto nav = navigationController()) nav->updateNavigationBar();
    // The views have to exist before the reply comes, since labReply rebuilds their contents.
    initSubview();
    getLabData();
}

void PersonalStyleSetVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void PersonalStyleSetVC::initSubview() {
    const double W = ui::Screen::width();
    view()->setBackgroundColor(ui::Color::white());
    mainScroll = std::make_shared<ui::ScrollView>(
        ui::Rect{0, navHeight, W, view()->frame().height() - navHeight});
    mainScroll->setIdentifier("PersonalStyleSetVC.page");
    mainScroll->setShowsVerticalScrollIndicator(false);
    view()->addSubview(mainScroll);

    styleView = std::make_shared<ui::View>(ui::Rect{15, 20, W - 30, 100});
    styleView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    styleView->addSubview(Kit::imageView({0, 0, 125, 100}, "zrv_mine_styleHead"));
    auto big = Kit::label({138, 10, 100, 30}, 26, 0x999999);
    big->setText("个性");
    styleView->addSubview(big);
    styleView->addSubview(Kit::line({138, big->frame().maxY() + 5, 100, 0.5}));
    auto pick = Kit::label({138, big->frame().maxY() + 10, W - 170, 25}, 14, 0x666666);
    pick->setText("选择你的标签，变得与众不同");
    styleView->addSubview(pick);
    auto read = Kit::label({138, pick->frame().maxY(), W - 170, 20}, 11, 0x999999);
    read->setText("一眼读懂你，更喜欢你");
    styleView->addSubview(read);
    mainScroll->addSubview(styleView);

    auto added = Kit::label({15, 120, 120, 50}, 16, 0x333333, true);
    added->setText("已添加标签");
    mainScroll->addSubview(added);
    lab_maxLab = Kit::label({W - 115, 120, 100, 50}, 12, 0x999999);
    lab_maxLab->setTextAlignment(ui::TextAlignment::Right);
    lab_maxLab->setIdentifier("PersonalStyleSetVC.count");
    mainScroll->addSubview(lab_maxLab);

    getLabView = std::make_shared<ui::View>(ui::Rect{0, kChosenTop, W, 47});
    getLabView->setIdentifier("PersonalStyleSetVC.chosen");
    mainScroll->addSubview(getLabView);

    allLabView = std::make_shared<ui::View>(ui::Rect{0, kChosenTop + 47, W, kOfferHeight});
    allLabView->setIdentifier("PersonalStyleSetVC.offers");
    allLabView->addSubview(Kit::line({15, 0, W - 30, 0.5}));
    auto offered = Kit::label({15, 0, 100, 50}, 16, 0x333333, true);
    offered->setText("可添加标签");
    allLabView->addSubview(offered);
    labScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 50, W, 200});
    labScroll->setIdentifier("PersonalStyleSetVC.pager");
    labScroll->setPagingEnabled(true);
    labScroll->setShowsHorizontalScrollIndicator(false);
    // Six pages side by side, one for each group. buildOffers sets the size again once it knows
    // the height.
    labScroll->setContentSize({W * 6, 200});
    // The screen listens to this pager to move the page dots.
    labScroll->setDelegate(self<PersonalStyleSetVC>());
    allLabView->addSubview(labScroll);
    pageControl = ui::PageControl::create({(W - 20) / 2, 250, 20, 20});
    pageControl->setNumberOfPages(6);
    pageControl->setCurrentPage(0);
    pageControl->setPageIndicatorTintColor(ui::Color::fromHex(0xF2F2F2));
    pageControl->setCurrentPageIndicatorTintColor(ui::Color::fromHex(0xFF982C));
    allLabView->addSubview(pageControl);
    mainScroll->addSubview(allLabView);

    // The lists are still empty here: this draws six cards with headings alone and the count, to
    // stand until the reply arrives.
    buildOffers();
    layoutChosen();
}

// ---- loading and saving

void PersonalStyleSetVC::getLabData() {
    std::weak_ptr<PersonalStyleSetVC> weak = self<PersonalStyleSetVC>();
    ServerController::getUserHomeStyleLabels(
        [weak](const Json& reply) {
            // The screen may have been closed while the request was under way; then the reply is
            // dropped.
            auto s = weak.lock();
            if (!s) return;
            // A refusal here only tells; a lost sign-in meets the save.
            if (!ReplyCheck::isOk(reply)) {
                ReplyCheck::showToast(ReplyCheck::msg(reply));
                return;
            }
            s->labReply(foundation::member(reply, "data"));
        },
        [](const NetError&) {});
}

void PersonalStyleSetVC::labReply(const Json& data) {
    // A missing or unreadable number becomes 0. With a limit of 0, any label with a name is
    // refused for length.
    lab_max = ModelRule::toInt32(foundation::member(data, "label_max_length")).value_or(0);
    lab_current = ModelRule::toInt32(foundation::member(data, "labels_length")).value_or(0);
    // Both lists are emptied first, so the reply replaces what was there, including choices not
    // yet saved.
    getLabAry.clear();
    for (auto& group : labAry) group.clear();
    const Json& mine = foundation::member(data, "user_labels");
    if (mine.is_array())
        for (const Json& l : mine)
            if (l.is_object()) getLabAry.push_back(LabModel::modelWithDict(l));
    const Json& offered = foundation::member(data, "labels_list");
    if (offered.is_array()) {
        for (const Json& l : offered) {
            if (!l.is_object()) continue;
            auto lab = LabModel::modelWithDict(l);
            // The type becomes an index below, 1 to 6 giving 0 to 5; any other value would reach
            // outside labAry.
            if (lab->label_type < 1 || lab->label_type > 6) continue;
            // The offers are marked from the user's own labels, so getLabAry has to be filled
            // before this loop.
            lab->label_selected = std::any_of(getLabAry.begin(), getLabAry.end(),
                                              [&](const auto& c) { return c->label_id == lab->label_id; })
                                      ? 1
                                      : 0;
            labAry[static_cast<std::size_t>(lab->label_type - 1)].push_back(lab);
        }
    }
    buildOffers();
    layoutChosen();
}

void PersonalStyleSetVC::saveLabData() {
    std::weak_ptr<PersonalStyleSetVC> weak = self<PersonalStyleSetVC>();
    ServerController::saveUserHomeStyleLabels(
        labelIds(getLabAry),
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            ReplyCheck::Options o;
            o.toastNoLogin = true;
            o.asDelegate = false;
            // On any outcome but Ok the screen stays open with the choice as it was, so the user
            // can save again.
            if (ReplyCheck::check(reply, weak, o) != ReplyCheck::Outcome::Ok) return;
            ReplyCheck::showToast("保存成功");
            if (auto nav = s->navigationController()) nav->pop(true);
        },
        [](const NetError&) {});
}

// ---- the two areas

void PersonalStyleSetVC::buildOffers() {
    const double W = ui::Screen::width();
    // Walks a copy, because each removal changes the view's own list of subviews.
    for (const auto& sub : std::vector<ui::ViewPtr>(labScroll->subviews())) sub->removeFromSuperview();
    offerBtns_.clear();
    std::weak_ptr<PersonalStyleSetVC> weak = self<PersonalStyleSetVC>();
    // Three columns in a card W - 30 wide, with four gaps of 15. At W = 375 a button is 95 wide
    // and the columns start at 15, 125 and 235, leaving 15 at the right.
    const double b = (W - 90) / 3;
    // Every card as tall as the fullest group needs (200 at least), so no label is cut off.
    pagerHeight_ = 200;
    for (const auto& group : labAry)
        if (!group.empty())
            pagerHeight_ = std::max(pagerHeight_, 46 + static_cast<double>((group.size() - 1) / 3) * kOfferPitch + 27 + 10);
    labScroll->setFrame({0, 50, W, pagerHeight_});
    labScroll->setContentSize({W * 6, pagerHeight_});
    pageControl->setFrame({(W - 20) / 2, 50 + pagerHeight_, 20, 20});
    for (int k = 0; k < 6; ++k) {
        // A page is W wide and the card is inset by 15 on both sides: at W = 375 the third card, k
        // = 2, starts at 765.
        auto card = std::make_shared<ui::View>(ui::Rect{k * W + 15, 0, W - 30, pagerHeight_});
        card->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
        card->setIdentifier("PersonalStyleSetVC.group" + std::to_string(k + 1));
        auto heading = Kit::label({0, 0, W - 30, 46}, 13, 0x666666);
        heading->setTextAlignment(ui::TextAlignment::Center);
        heading->setText(groupHeading(k + 1));
        card->addSubview(heading);
        const auto& group = labAry[static_cast<std::size_t>(k)];
        for (std::size_t j = 0; j < group.size(); ++j) {
            const auto& lab = group[j];
            auto btn = std::make_shared<ui::Button>(
                ui::Rect{(b + 15) * static_cast<double>(j % 3) + 15, 46 + static_cast<double>(j / 3) * kOfferPitch, b, 27});
            roundChip(*btn);
            btn->setTitle(lab->label_name);
            btn->setTitleColor(ui::Color::fromHex(0xFF982C), ui::StateSelected);
            btn->setIdentifier("PersonalStyleSetVC.offer." + std::to_string(lab->label_id));
            // Restores the mark after a rebuild: the new buttons know nothing of the state of the
            // old ones.
            if (lab->label_selected == 1) chosenLook(*btn);
            std::weak_ptr<LabModel> weakLab = lab;
            btn->addAction(ui::TouchUpInside, [weak, weakLab](ui::Control&) {
                auto s = weak.lock();
                auto l = weakLab.lock();
                if (s && l) s->offerTapped(l);
            });
            card->addSubview(btn);
            // Keeps the button with its label, so that markOffers can change its look without
            // rebuilding the cards.
            offerBtns_.emplace_back(btn, lab);
        }
        labScroll->addSubview(card);
    }
}

void PersonalStyleSetVC::layoutChosen() {
    const double W = ui::Screen::width();
    for (const auto& sub : std::vector<ui::ViewPtr>(getLabView->subviews())) sub->removeFromSuperview();
    std::weak_ptr<PersonalStyleSetVC> weak = self<PersonalStyleSetVC>();
    // Three columns across the full width with four gaps of 15: at W = 375 a chip is 105 wide, and
    // they start at 15, 135 and 255.
    const double c = (W - 60) / 3;
    for (std::size_t i = 0; i < getLabAry.size(); ++i) {
        const auto& lab = getLabAry[i];
        auto chip = std::make_shared<ui::Button>(
            ui::Rect{(c + 15) * static_cast<double>(i % 3) + 15, static_cast<double>(i / 3) * kChipPitch, c, 27});
        roundChip(*chip);
        chip->setTitle(lab->label_name);
        // Keeps the title clear of the cross, which starts 23 from the right edge.
        chip->titleEdgeInsets.right = 22;
        chip->setIdentifier("PersonalStyleSetVC.chip." + std::to_string(lab->label_id));
        // 82 from the left on a 375-point phone: 11 from the chip's right edge on every phone.
        chip->addSubview(Kit::imageView({c - 23, 7.5, 12, 12}, "zrv_close_gray"));
        // getLabAry owns the label. Once it has been taken out, a late tap on its chip finds
        // nothing and is ignored.
        std::weak_ptr<LabModel> weakLab = lab;
        chip->addAction(ui::TouchUpInside, [weak, weakLab](ui::Control&) {
            auto s = weak.lock();
            auto l = weakLab.lock();
            if (s && l) s->chipTapped(l);
        });
        getLabView->addSubview(chip);
    }
    const std::size_t n = getLabAry.size();
    // None to three labels take one row, 47; the fourth opens a second, 37 + 47 = 84. Zero is
    // handled apart because n - 1 would wrap round.
    const double h = n == 0 ? 47 : static_cast<double>((n - 1) / 3) * kChipPitch + 47;
    getLabView->setFrame({0, kChosenTop, W, h});
    const double offerHeight = kOfferHeight + (pagerHeight_ - 200);
    // The offers start where the chosen area ends, so they move down or up as chips fill or free a
    // row.
    allLabView->setFrame({0, getLabView->frame().maxY(), W, offerHeight});
    // The page ends 10 below the page dots. With h = 84 and a pager of 200 the offers start at
    // 264, the dots end at 534 and the content is 290 + 84 + 170 = 544 high.
    mainScroll->setContentSize({W, offerHeight + h + 170});
    lab_maxLab->setText("(" + std::to_string(lab_current) + "/" + std::to_string(lab_max) + ")");
}

// An offer works as a switch: a marked label is taken out, an unmarked one is added if it fits.
void PersonalStyleSetVC::offerTapped(const std::shared_ptr<LabModel>& lab) {
    const std::int32_t n = units(lab->label_name);
    if (lab->label_selected == 1) {
        lab_current -= n;
        removeChosen(lab->label_id);
        markOffers(lab->label_id, false);
    } else if (lab_current + n > lab_max) {
        ReplyCheck::showToast("超过可添加字数，无法添加");
        return;
    } else {
        lab_current += n;
        // The chosen list gets a label of its own with just the name and id, what the chip and the
        // save need. The two objects are tied by id alone.
        auto chosen = std::make_shared<LabModel>();
        chosen->label_name = lab->label_name;
        chosen->label_id = lab->label_id;
        getLabAry.push_back(chosen);
        markOffers(lab->label_id, true);
    }
    layoutChosen();
}

// Takes a label out from the chosen side. It may have no counterpart among the offers, in which
// case markOffers finds nothing to change.
void PersonalStyleSetVC::chipTapped(const std::shared_ptr<LabModel>& lab) {
    lab_current -= units(lab->label_name);
    const std::int32_t id = lab->label_id;
    removeChosen(id);
    layoutChosen();
    markOffers(id, false);
}

// Removes every entry with this id; an id that is not in the list changes nothing. The length
// count is left to the caller.
void PersonalStyleSetVC::removeChosen(std::int32_t labelId) {
    std::erase_if(getLabAry, [labelId](const auto& l) { return l->label_id == labelId; });
}

// Goes through all the buttons without stopping at the first match, so a label offered in more
// than one group changes in each. The model's mark and the button's look are set together, as the
// next tap decides by the mark.
void PersonalStyleSetVC::markOffers(std::int32_t labelId, bool chosen) {
    for (auto& [btn, lab] : offerBtns_) {
        if (lab->label_id != labelId) continue;
        lab->label_selected = chosen ? 1 : 0;
        if (chosen) chosenLook(*btn);
        else plainLook(*btn);
    }
}

void PersonalStyleSetVC::scrollViewDidScroll(ui::ScrollView& sv) {
    // Other scroll views are ignored, and a width of 0 would make the division below meaningless.
    if (&sv != labScroll.get() || sv.frame().width() <= 0) return;
    // The fraction is cut off, so the dot moves on when the next page has fully arrived: at a
    // width of 375, an offset of 749 still gives page 1 and 750 gives page 2.
    pageControl->setCurrentPage(static_cast<int>(sv.contentOffset().x / sv.frame().width()));
}
