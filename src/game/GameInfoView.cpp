/*
 * Shows a game's screenshots in a horizontal strip and its text below, folded when long. The
 * static height functions let the owner size the frame before the view exists, and initSubview
 * uses the same functions, so both agree. Opening or folding the text lays out the label and
 * button first, then tells the delegate the change in height; the view leaves its own frame alone.
 * A tap on a picture opens a browser that asks back here for the images.
 */
#include "game/GameInfoView.h"

#include "game/WelfareHeader.h"
#include "kit/Kit.h"
#include "shell/ToolClass.h"

namespace {

const ui::Font& introFont() {
    static const ui::Font f = ui::Font::system(13);
    return f;
}

// Eight spaces stand in for a first-line indent. Measuring and drawing both take their text from
// here; different strings would give a wrong height.
std::string introText(const GameModel& game) { return "        " + game.gamedes; }

}  // namespace

// A picture is three sevenths of the width inside the margins, with sides 240 to 400. For W = 375
// that is about 143.6 wide and 239.3 high.
double GameInfoView::stripHeight(double W) { return (W - 40) * 3 / 7 * 400 / 240; }

double GameInfoView::introHeight(double W, const GameModel& game) {
    return ToolClass::getSpaceLabelHeight(introText(game), introFont(), W - 40, 0.5, 1).height;
}

std::shared_ptr<GameInfoView> GameInfoView::create(ui::Rect frame, std::shared_ptr<GameModel> game) {
    auto v = std::make_shared<GameInfoView>(frame);
    v->gameModel = game ? std::move(game) : std::make_shared<GameModel>();
    v->setBackgroundColor(ui::Color::white());
    v->initSubview();
    return v;
}

void GameInfoView::initSubview() {
    const double W = frame().width();
    WelfareHeader::addTopLine(*this);
    WelfareHeader::add(*this, "zrv_home_detail", "游戏简介");

    const double w = (W - 40) * 3 / 7;
    const double S = stripHeight(W);
    imgView = std::make_shared<ui::ScrollView>(ui::Rect{0, 50, W, S});
    imgView->setShowsHorizontalScrollIndicator(false);
    imgView->setShowsVerticalScrollIndicator(false);
    imgView->setIdentifier("GameInfoView.strip");
    addSubview(imgView);
    std::weak_ptr<GameInfoView> weak = std::static_pointer_cast<GameInfoView>(sharedView());
    const auto& shots = gameModel->game_shoot_list;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        auto img = std::make_shared<ui::ImageView>(ui::Rect{20 + static_cast<double>(i) * (w + 10), 0, w, S});
        img->setCornerRadius(5);
        img->setClipsToBounds(true);
        img->setContentMode(ui::ContentMode::AspectFill);
        img->setImageURL(foundation::toText(shots[i]), "bt_place_vertical");
        img->setTag(static_cast<int>(i));
        img->setIdentifier("GameInfoView.shot" + std::to_string(i));
        const int index = static_cast<int>(i);
        img->onTap([weak, index] {
            if (auto s = weak.lock()) s->imgClick(index);
        });
        imgView->addSubview(img);
        imgAry.push_back(img);
    }
    const double n = static_cast<double>(shots.size());
    // Pictures, the gaps of 10 between them and 20 at either end. Three pictures at W = 375 need
    // about 490.7; none must give 0, since n - 1 would be negative.
    imgView->setContentSize({shots.empty() ? 0 : n * w + (n - 1) * 10 + 40, S});

    fullHeight_ = introHeight(W, *gameModel);
    // A text of exactly 49 points counts as short and gets no button. GameWelfareScroll repeats
    // this limit when it sizes the block.
    const bool long_ = fullHeight_ > 49;
    introLab = Kit::label({20, S + 70, W - 40, long_ ? 49 : fullHeight_}, introFont(), 0x666666);
    introLab->setNumberOfLines(0);
    introLab->setLineBreakMode(ui::LineBreakMode::CharWrap);
    introLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(1, 0.5, introFont(), introText(*gameModel)));
    introLab->setIdentifier("GameInfoView.intro");
    addSubview(introLab);
    if (long_) {
        moreBtn = CheckAllBtn::create({0, introLab->frame().maxY() + 10, W, 20}, "查看全部简介");
        moreBtn->setIdentifier("GameInfoView.more");
        moreBtn->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->checkMore();
        });
        addSubview(moreBtn);
    }
}

void GameInfoView::checkMore() {
    if (!moreBtn) return;
    const double W = frame().width();
    const bool expand = !moreBtn->isSelected();
    ui::Rect r = introLab->frame();
    introLab->setFrame({r.origin.x, r.origin.y, W - 40, expand ? fullHeight_ : 49});
    moreBtn->setFrame({0, introLab->frame().maxY() + 10, W, 20});
    moreBtn->setSelected(expand);
    // Keeps the view alive through the delegate call, even if the delegate drops its last other
    // reference.
    auto keep = sharedView();
    // Sends a difference, not a total: a text of 120 points reports 71 on opening and -71 on
    // folding.
    if (auto d = delegate.lock()) d->gameInfoView_showMore(expand ? fullHeight_ - 49 : 49 - fullHeight_, "intro");
}

void GameInfoView::imgClick(int index) {
    auto browser = ui::PhotoBrowser::create();
    browser->imageCount = static_cast<int>(imgAry.size());
    browser->currentImageIndex = index;
    browser->sourceImagesContainerView = imgView;
    browser->setDelegate(std::static_pointer_cast<GameInfoView>(sharedView()));
    browser->show();
}

// The browser shows the pictures as the strip has them.
ui::ImagePtr GameInfoView::placeholderImageForIndex(ui::PhotoBrowser&, int index) {
    // The negative test has to precede the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= imgAry.size()) return nullptr;
    return imgAry[static_cast<std::size_t>(index)]->image();
}
