/*
 * Draws the top of a user page on two stacked pictures: the upper one carries the buttons, the
 * lower one the nickname, labels and medals. create stores the page mode and runs initSubview;
 * setUserModel later refills the fixed views and rebuilds labels and medals. Every layout runs
 * setLabView before setBtnView, because the medals sit below the labels and the total height
 * follows from both. That height goes to the delegate, as do the taps, except a tap on the avatar,
 * which opens a photo browser here.
 */
#include "community/UserHeaderView.h"

#include <string>
#include <vector>

#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/LevelBadge.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"

namespace {

// Tests both sides for 812, so the answer is the same in portrait and landscape.
bool tallPhone() { return ui::Screen::height() == 812 || ui::Screen::width() == 812; }

// Same order as the images from LevelBadge::medalImages and the index passed to
// userHeaderView_btnClick.
const char* const kMedalTitles[] = {"壕气冲天", "签到达人", "点评达人", "乐于助人"};

// A top-right button: white title and border on the picture.
std::shared_ptr<ui::Button> outlined(ui::Rect frame, const std::string& title) {
    auto b = Kit::button(frame, title, 12, 0xFFFFFF, std::nullopt, 12.5);
    b->setBorder(1, ui::Color::white());
    return b;
}

}  // namespace

std::shared_ptr<UserHeaderView> UserHeaderView::create(ui::Rect frame, std::int32_t btnHidden) {
    auto v = std::make_shared<UserHeaderView>(frame);
    // Set before initSubview, which reads the mode to decide on the add button and the top-right
    // buttons.
    v->btnState = btnHidden;
    v->initSubview();
    return v;
}

void UserHeaderView::initSubview() {
    const double W = ui::Screen::width();
    const bool tall = tallPhone();
    std::weak_ptr<UserHeaderView> weak = std::static_pointer_cast<UserHeaderView>(shared_from_this());

    bgImg1 = Kit::imageView({0, 0, W, tall ? 166.0 : 142.0}, "zrv_user_bg1");
    bgImg1->setUserInteractionEnabled(true);
    addSubview(bgImg1);
    // The height of 280 is provisional; setBtnView replaces it once the labels and medals are laid
    // out.
    bgImg2 = Kit::imageView({0, bgImg1->frame().maxY(), W, 280}, "zrv_user_bg2");
    bgImg2->setUserInteractionEnabled(true);
    addSubview(bgImg2);

    mineBtn = std::make_shared<ui::Button>(ui::Rect{0, tall ? 44.0 : 20.0, 40, 44});
    mineBtn->setIdentifier("UserHeaderView.mine");
    mineImg = Kit::imageView({15, 10, 24, 24}, "zrv_user_mine");
    mineBtn->addSubview(mineImg);
    mineBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock())
            if (auto d = s->delegate.lock()) d->userHeaderView_toMine();
    });
    addSubview(mineBtn);

    const double y = tall ? 53.5 : 29.5;
    // Placed from right to left, each x derived from its neighbour. At a width of 375 the buttons
    // start at 290, 235 and 160, with gaps of 5 between them.
    shareBtn = outlined({W - 85, y, 70, 25}, "分享主页");
    shopBtn = outlined({shareBtn->frame().x() - 55, y, 50, 25}, "商城");
    taskBtn = outlined({shopBtn->frame().x() - 75, y, 70, 25}, "任务中心");
    shareBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock())
            if (auto d = s->delegate.lock()) d->userHeaderView_toShare();
    });
    shopBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock())
            if (auto d = s->delegate.lock()) d->userHeaderView_toShop();
    });
    taskBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto s = weak.lock())
            if (auto d = s->delegate.lock()) d->userHeaderView_toTask();
    });
    for (const auto& b : {shareBtn, shopBtn, taskBtn}) bgImg1->addSubview(b);

    // The avatar straddles the seam of the two pictures: on a screen that is not tall it spans 87
    // to 175 and the seam is at 142. It is therefore added to the header itself, after both
    // pictures, so that neither covers it.
    headBg = std::make_shared<ui::View>(ui::Rect{(W - 88) / 2, tall ? 111.0 : 87.0, 88, 88});
    headImg = Kit::imageView({0, 0, 88, 88}, "bt_place_head", 44);
    headImg->setBorder(4, ui::Color::white());
    // headClick subtracts the same 30001 to get the image index, so the two must change together.
    headImg->setTag(30001);
    headImg->setIdentifier("UserHeaderView.avatar");
    headImg->onTap([weak] {
        if (auto s = weak.lock()) s->headClick();
    });
    headBg->addSubview(headImg);
    addSubview(headBg);

    LevelBadge::Style style;
    style.icon = {10, 3, 16, 16};
    style.name = {22, 0, 40, 22};
    style.fontSize = 13;
    style.colour = 0xDB6D0A;
    // Starts 12 above the avatar's lower edge and is added after it, so the badge overlaps the
    // picture.
    levelImg = LevelBadge::create({(W - 65) / 2, headBg->frame().maxY() - 12, 65, 22}, style);
    levelImg->setLevel(0);
    levelLab = levelImg->nameLabel();
    addSubview(levelImg);

    nameLab = Kit::label({10, 60, W - 20, 20}, 17, 0xFFFFFF, true);
    nameLab->setTextAlignment(ui::TextAlignment::Center);
    bgImg2->addSubview(nameLab);
    labView = std::make_shared<ui::View>();
    bgImg2->addSubview(labView);
    btnView = std::make_shared<ui::View>();
    bgImg2->addSubview(btnView);

    setLabView();
    setBtnView();
    // Only mode 0 keeps these buttons visible. They are created in every mode, so the members are
    // never null after create.
    if (btnState == 1 || btnState == 2) {
        shareBtn->setHidden(true);
        shopBtn->setHidden(true);
        taskBtn->setHidden(true);
    }
}

// Refreshes the views in place and rebuilds the two variable areas. A null model is stored, but
// what is on screen stays as it was.
void UserHeaderView::setUserModel(std::shared_ptr<UserModel> model) {
    userModel = std::move(model);
    if (!userModel) return;
    headImg->setImageURL(userModel->user_icon, "bt_head");
    nameLab->setText(userModel->user_nickname);
    levelImg->setLevel(userModel->user_level);
    // The copies are needed because removing a view alters the list being walked.
    for (auto& v : std::vector<std::shared_ptr<ui::View>>(labView->subviews())) v->removeFromSuperview();
    for (auto& v : std::vector<std::shared_ptr<ui::View>>(btnView->subviews())) v->removeFromSuperview();
    setLabView();
    setBtnView();
}

// Flows the labels from left to right in rows 35 apart, then adds the add button unless the mode
// is 2. Entries that are not strings are skipped. It also runs without a model, with no labels.
void UserHeaderView::setLabView() {
    const double W = ui::Screen::width();
    std::weak_ptr<UserHeaderView> weak = std::static_pointer_cast<UserHeaderView>(shared_from_this());
    std::vector<std::string> labels;
    if (userModel)
        for (const auto& l : userModel->labels)
            if (l.is_string()) labels.push_back(l.get<std::string>());

    double x = 15;
    int row = 0;
    for (const auto& text : labels) {
        const double w = ui::TextLayout::measure(text, ui::Font::system(12), {200, 1000}).width;
        // A chip is w + 20 wide plus a gap of 7. With W = 375 and four texts 60 wide, x goes 15,
        // 102, 189, 276 and all fit in row 0; x is then 363, leaving 12, so the add button, which
        // needs 32, moves to row 1.
        if (W - x < w + 27) {
            ++row;
            x = 15;
        }
        auto chip = Kit::button({x, row * 35.0, w + 20, 25}, text, 12, 0x666666, 0xFFFFFF, 12.5);
        chip->setAlpha(0.46);
        labView->addSubview(chip);
        x += w + 27;
    }
    if (btnState != 2) {
        if (W - x < 32) {
            ++row;
            x = 15;
        }
        auto add = std::make_shared<ui::Button>(ui::Rect{x, row * 35.0, 25, 25});
        add->setImageNamed("zrv_user_add");
        add->setIdentifier("UserHeaderView.add");
        add->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock())
                if (auto d = s->delegate.lock()) d->userHeaderView_addBq();
        });
        labView->addSubview(add);
        // The hint stands beside the add button only while there are no labels.
        if (labels.empty()) {
            auto tip = Kit::label({add->frame().maxX() + 5, add->frame().y(), 100, 25}, 12, 0xFFFFFF);
            tip->setText("点击添加个性标签");
            labView->addSubview(tip);
        }
    }
    // row is the index of the last row, so one row gives 35 and two give 70. Without labels the
    // area still keeps 35.
    labView->setFrame({0, nameLab->frame().maxY() + 20, W, row * 35.0 + 35});
}

// Places the four medals under the labels, then sizes the lower picture and reports the total. It
// reads labView's frame, so setLabView has to run first.
void UserHeaderView::setBtnView() {
    const double W = ui::Screen::width();
    std::weak_ptr<UserHeaderView> weak = std::static_pointer_cast<UserHeaderView>(shared_from_this());
    btnView->setFrame({0, labView->frame().maxY(), W, 105});
    const auto images = userModel ? LevelBadge::medalImages(userModel->pay_level, userModel->sign_level,
                                                            userModel->comment_level, userModel->answer_level)
                                  : LevelBadge::medalImages(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        // 310 is two margins of 25 plus four medals of 65; the rest is split into three gaps. At
        // 375 the gap is about 21.7 and the last medal runs from 285 to 350.
        auto medal = std::make_shared<ui::Button>(ui::Rect{25 + i * ((W - 310) / 3 + 65), 10, 65, 85});
        medal->setTag(100 + i);
        medal->setIdentifier("UserHeaderView.medal." + std::to_string(i));
        auto circle = std::make_shared<ui::View>(ui::Rect{0, 0, 65, 65});
        circle->setBackgroundColor(ui::Color::white().withAlpha(0.3));
        circle->setCornerRadius(32.5);
        // Lets a touch on the circle reach the medal button beneath it.
        circle->setUserInteractionEnabled(false);
        circle->addSubview(Kit::imageView({12.5, 9.5, 40, 46}, images[static_cast<std::size_t>(i)]));
        medal->addSubview(circle);
        auto title = Kit::label({0, 70, 65, 15}, 12, 0x333333, true);
        title->setTextAlignment(ui::TextAlignment::Center);
        title->setText(kMedalTitles[i]);
        medal->addSubview(title);
        medal->addAction(ui::TouchUpInside, [weak](ui::Control& c) {
            if (auto s = weak.lock())
                if (auto d = s->delegate.lock()) d->userHeaderView_btnClick(c.tag() - 100);
        });
        btnView->addSubview(medal);
    }
    auto f = bgImg2->frame();
    // 100 is where labView begins: the name ends at 80, plus 20. With one label row the picture is
    // 105 + 35 + 100 = 240 high, and viewHeight is 382, or 406 on a tall screen.
    bgImg2->setFrame({f.x(), f.y(), f.width(), btnView->frame().height() + labView->frame().height() + 100});
    viewHeight = bgImg1->frame().height() + bgImg2->frame().height();
    // During create there is no delegate yet, so that first height is only kept in viewHeight for
    // the owner to read.
    if (auto d = delegate.lock()) d->userHeaderView_bgHeight(viewHeight);
}

// Shows the avatar as a one-image browser, with this view as delegate to supply the placeholder.
void UserHeaderView::headClick() {
    auto browser = ui::PhotoBrowser::create();
    browser->imageCount = 1;
    browser->currentImageIndex = headImg->tag() - 30001;
    browser->sourceImagesContainerView = headBg;
    browser->setDelegate(std::static_pointer_cast<UserHeaderView>(shared_from_this()));
    browser->show();
}

// Looks the index up among headBg's children, where the avatar is number 0. An index out of range
// or a child that is not an image view gives null.
ui::ImagePtr UserHeaderView::placeholderImageForIndex(ui::PhotoBrowser&, int index) {
    const auto& views = headBg->subviews();
    if (index < 0 || index >= static_cast<int>(views.size())) return nullptr;
    auto image = std::dynamic_pointer_cast<ui::ImageView>(views[static_cast<std::size_t>(index)]);
    return image ? image->image() : nullptr;
}
