/*
 * Builds a comment's thumbnails, lays them out and feeds the photo browser they open.
 * setPhotoItemArray makes one button with a picture inside per thumbnail, and layoutSubviews sizes
 * them later from the view's width. The browser always gets the whole photoItemArray, so pictures
 * without a thumbnail of their own can still be reached. Its questions about a picture's
 * placeholder or source view go through thumbnailFor. Set the type before the pictures, because
 * setType does not rebuild thumbnails already made.
 */
#include "community/CommentPhotoView.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/Label.h"

namespace {

// kSide is the largest side of a thumbnail and kPitch the step from one to the next at that size;
// their difference, 10, is the gap, which stays the same when thumbnails shrink.
constexpr double kSide = 80;
constexpr double kPitch = 90;

}  // namespace

std::shared_ptr<CommentPhotoView> CommentPhotoView::create(ui::Rect frame) {
    auto v = std::make_shared<CommentPhotoView>(frame);
    v->setIdentifier("CommentPhotoView");
    return v;
}

void CommentPhotoView::setPhotoItemArray(std::vector<std::shared_ptr<ImageModel>> photos) {
    photoItemArray = std::move(photos);
    // Walks a copy of the subviews, because removing one changes the view's own list during the
    // loop.
    for (auto& s : std::vector<ui::ViewPtr>(subviews())) s->removeFromSuperview();
    buttons_.clear();
    pictures_.clear();

    const int count = static_cast<int>(photoItemArray.size());
    const int shown = compact() ? std::min(count, 3) : count;
    // The view owns the buttons and their actions, so the actions hold it weakly to avoid a cycle.
    std::weak_ptr<CommentPhotoView> weak = std::static_pointer_cast<CommentPhotoView>(sharedView());
    for (int i = 0; i < shown; ++i) {
        auto btn = std::make_shared<ui::Button>(ui::Rect{0, 0, kSide, kSide});
        btn->setBackgroundColor(ui::Color::black());
        btn->setCornerRadius(5);
        btn->setClipsToBounds(true);
        btn->setTag(i);
        btn->setTimeInterval(-1);
        btn->setIdentifier("CommentPhotoView.photo_" + std::to_string(i));
        auto picture = std::make_shared<ui::ImageView>(ui::Rect{0, 0, kSide, kSide});
        picture->setContentMode(ui::ContentMode::AspectFill);
        picture->setClipsToBounds(true);
        const auto& model = photoItemArray[static_cast<std::size_t>(i)];
        // An entry may be null: it keeps its place with an empty address, so that button numbers
        // and picture numbers stay equal.
        picture->setImageURL(model ? model->pic_path : std::string(), "bt_place_head");
        btn->addSubview(picture);
        btn->addAction(ui::TouchUpInside, [weak, i](ui::Control&) {
            if (auto s = weak.lock()) s->openBrowser(i);
        });
        // Five pictures in the strip give three thumbnails and "+2" on the third; exactly three
        // give no cover.
        if (compact() && i == 2 && count > 3) {
            auto cover = std::make_shared<ui::View>(ui::Rect{0, 0, kSide, kSide});
            cover->setBackgroundColor(ui::Color::fromHex(0, 0.4));
            cover->setTag(10000);
            btn->addSubview(cover);
            auto more = Kit::label({0, 0, kSide, kSide}, 20, 0xFFFFFF, true);
            more->setText("+" + std::to_string(count - 3));
            more->setTextAlignment(ui::TextAlignment::Center);
            more->setTag(10001);
            // The label lies over the whole button, so it has its own tap, which opens the third
            // picture as the button does.
            more->onTap([weak] {
                if (auto s = weak.lock()) s->openBrowser(2);
            });
            btn->addSubview(more);
        }
        addSubview(btn);
        buttons_.push_back(btn);
        pictures_.push_back(picture);
    }
    setNeedsLayout();
}

void CommentPhotoView::layoutSubviews() {
    ui::View::layoutSubviews();
    // Four pictures in the grid make two lines of two. The strip stays at three columns, as it
    // holds at most three thumbnails.
    const int columns = !compact() && photoItemArray.size() == 4 ? 2 : 3;
    // Three thumbnails and their gaps always fit the strip's width: narrower on a narrow phone.
    const double room = bounds().width() > 0 ? (bounds().width() - 2 * (kPitch - kSide)) / 3 : kSide;
    // A width of 230 gives (230 - 20) / 3 = 70, with a pitch of 80. A width of 400 would give over
    // 126 and is held at 80, and one under 20 gives 0, not a negative side. Before the view has a
    // width, 80 is used.
    const double side = std::clamp(room, 0.0, kSide);
    const double pitch = side + (kPitch - kSide);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const int n = static_cast<int>(i);
        buttons_[i]->setFrame({pitch * (n % columns), pitch * (n / columns), side, side});
        // The picture, and the cover with the count, take the button's bounds.
        for (const auto& sub : buttons_[i]->subviews()) sub->setFrame(buttons_[i]->bounds());
    }
}

int CommentPhotoView::thumbnailFor(int index) const {
    // In a strip of five, pictures 3 and 4 both map to thumbnail 2. The result is not checked
    // against the buttons that exist; the callers do that.
    if (compact() && index > 2) return 2;
    return index;
}

void CommentPhotoView::openBrowser(int index) {
    if (index < 0 || index >= static_cast<int>(photoItemArray.size())) return;
    auto b = ui::PhotoBrowser::create();
    b->imageCount = static_cast<int>(photoItemArray.size());
    b->currentImageIndex = index;
    b->sourceImagesContainerView = sharedView();
    b->setDelegate(std::static_pointer_cast<CommentPhotoView>(sharedView()));
    // Kept weakly, so browser() gives null once the browser has been released.
    browser_ = b;
    b->show();
}

ui::ImagePtr CommentPhotoView::placeholderImageForIndex(ui::PhotoBrowser&, int index) {
    const int t = thumbnailFor(index);
    if (t < 0 || t >= static_cast<int>(pictures_.size())) return ui::ImageSource::named("bt_place_head");
    return pictures_[static_cast<std::size_t>(t)]->image();
}

std::string CommentPhotoView::highQualityImageURLForIndex(ui::PhotoBrowser&, int index) {
    // Uses the picture's own index, not thumbnailFor: each picture has its own large version even
    // when it shares a thumbnail. A bad index or a null entry gives an empty address.
    if (index < 0 || index >= static_cast<int>(photoItemArray.size())) return {};
    const auto& m = photoItemArray[static_cast<std::size_t>(index)];
    return m ? m->high_pic_path : std::string();
}

std::shared_ptr<ui::View> CommentPhotoView::sourceViewForIndex(ui::PhotoBrowser&, int index) {
    const int t = thumbnailFor(index);
    if (t < 0 || t >= static_cast<int>(buttons_.size())) return nullptr;
    return buttons_[static_cast<std::size_t>(t)];
}
