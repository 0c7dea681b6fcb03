/*
 * Runs a square crop over one picture. viewDidLoad fits the picture into the free area and builds
 * the square, the dimming panels, the drag and the two buttons. Each drag step goes through
 * placeSquare, which keeps the square inside picture_, so the square's frame is the record of the
 * choice. choose turns that frame into picture pixels with cropRect and copies them out with crop.
 * choose and cancel share answered_, so one screen gives at most one answer.
 */
#include "platform/ui/ImageCropController.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Screen.h"

namespace ui {

namespace {
constexpr double kBarHeight = 60;
}

std::shared_ptr<ImageCropController> ImageCropController::create(ImagePtr image) {
    auto vc = std::make_shared<ImageCropController>();
    vc->image_ = std::move(image);
    return vc;
}

void ImageCropController::viewDidLoad() {
    auto v = view();
    v->setBackgroundColor(Color::black());
    const Rect b = v->bounds();
    const double barH = kBarHeight + Screen::bottomInset();
    const Rect area{0, Screen::statusBarHeight(), b.width(), b.height() - Screen::statusBarHeight() - barH};
    const bool hasPixels = image_ && !image_->empty();
    picture_ = hasPixels ? ImageView::contentRect(ContentMode::AspectFit,
                                                  {image_->pointWidth(), image_->pointHeight()}, area)
                         : area;

    auto iv = std::make_shared<ImageView>(picture_);
    iv->setContentMode(ContentMode::ScaleToFill);
    iv->setImage(image_);
    iv->setIdentifier("ImageCropController.picture");
    v->addSubview(iv);
    for (auto& d : dims_) {
        d = std::make_shared<View>();
        d->setBackgroundColor(Color::black().withAlpha(0.5));
        d->setUserInteractionEnabled(false);
        v->addSubview(d);
    }
    // A picture drawn 300 by 200 gets a 200-point square, which can then slide only sideways.
    const double side = std::min(picture_.width(), picture_.height());
    square_ = std::make_shared<View>(Rect{0, 0, side, side});
    square_->setBorder(1, Color::white());
    square_->setUserInteractionEnabled(false);
    square_->setIdentifier("ImageCropController.square");
    v->addSubview(square_);
    // Must come after square_ and all of dims_ exist, since placeSquare sets the frames of all
    // five.
    placeSquare({picture_.midX() - side / 2, picture_.midY() - side / 2});

    // The whole screen takes the drag, so a finger beside the square moves it too.
    auto pan = std::make_shared<PanGestureRecognizer>();
    // Held weakly by the drag and both buttons, so none of them keeps the controller alive.
    std::weak_ptr<ImageCropController> weak = self<ImageCropController>();
    pan->addAction([weak](GestureRecognizer& g) {
        auto self = weak.lock();
        if (!self) return;
        auto& p = static_cast<PanGestureRecognizer&>(g);
        // The translation is added to the origin saved here, not to the last frame, so the steps
        // of one drag are not counted twice.
        if (g.state() == GestureRecognizer::State::Began) self->dragStart_ = self->square_->frame().origin;
        const Point t = p.translationIn(self->view().get());
        self->placeSquare({self->dragStart_.x + t.x, self->dragStart_.y + t.y});
    });
    v->addGestureRecognizer(pan);

    auto bar = std::make_shared<View>(Rect{0, b.height() - barH, b.width(), barH});
    bar->setBackgroundColor(Color::fromHex(0x1A1A1A));
    v->addSubview(bar);
    auto makeButton = [&](const char* title, double x, void (ImageCropController::*action)()) {
        auto btn = std::make_shared<Button>(Rect{x, 0, 80, kBarHeight});
        btn->setTitle(title);
        btn->setTitleColor(Color::white());
        btn->setFont(Font::system(16));
        btn->setTimeInterval(-1);
        btn->addAction(TouchUpInside, [weak, action](Control&) {
            if (auto self = weak.lock()) ((*self).*action)();
        });
        bar->addSubview(btn);
    };
    makeButton("取消", 10, &ImageCropController::cancel);
    makeButton("选取", b.width() - 90, &ImageCropController::choose);
}

void ImageCropController::placeSquare(Point origin) {
    const Rect f = square_->frame();
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp does
    // not allow. With the picture at x 30 and 300 wide, a 200-wide square stays between 30 and
    // 130.
    const double x = std::clamp(origin.x, picture_.minX(), std::max(picture_.minX(), picture_.maxX() - f.width()));
    const double y = std::clamp(origin.y, picture_.minY(), std::max(picture_.minY(), picture_.maxY() - f.height()));
    square_->setFrame({x, y, f.width(), f.height()});
    const Rect b = view()->bounds();
    const Rect s = square_->frame();
    // Top and bottom span the full width, left and right only the square's height, so no two
    // panels overlap and darken twice.
    dims_[0]->setFrame({0, 0, b.width(), s.minY()});
    dims_[1]->setFrame({0, s.maxY(), b.width(), b.height() - s.maxY()});
    dims_[2]->setFrame({0, s.minY(), s.minX(), s.height()});
    dims_[3]->setFrame({s.maxX(), s.minY(), b.width() - s.maxX(), s.height()});
}

Rect ImageCropController::cropRect() const {
    if (!image_ || image_->empty() || !square_ || picture_.width() <= 0) return {};
    // The side comes from the picture, not from the scaled square, so rounding cannot change it. A
    // 1200 by 800 picture drawn 300 wide has k = 4: a square 50 points from its left edge gives x
    // 200, y 0, side 800.
    const int side = std::min(image_->width, image_->height);
    const double k = image_->width / picture_.width();  // pixels per point on screen
    const Rect s = square_->frame();
    const int x = std::clamp(static_cast<int>(std::lround((s.minX() - picture_.minX()) * k)), 0, image_->width - side);
    const int y = std::clamp(static_cast<int>(std::lround((s.minY() - picture_.minY()) * k)), 0, image_->height - side);
    return {double(x), double(y), double(side), double(side)};
}

ImagePtr ImageCropController::crop(const ImagePtr& image, Rect pixels) {
    if (!image || image->empty()) return image;
    const int x0 = std::clamp(static_cast<int>(pixels.minX()), 0, image->width);
    const int y0 = std::clamp(static_cast<int>(pixels.minY()), 0, image->height);
    const int x1 = std::clamp(static_cast<int>(pixels.maxX()), x0, image->width);
    const int y1 = std::clamp(static_cast<int>(pixels.maxY()), y0, image->height);
    if (x1 <= x0 || y1 <= y0) return image;
    auto out = Image::make(x1 - x0, y1 - y0);
    out->scale = image->scale;
    out->name = image->name;
    // Copied row by row because the two pictures can differ in row length.
    for (int y = y0; y < y1; ++y)
        std::copy_n(image->pixels.begin() + std::ptrdiff_t(y) * image->width + x0, x1 - x0,
                    out->pixels.begin() + std::ptrdiff_t(y - y0) * out->width);
    return out;
}

void ImageCropController::choose() {
    if (answered_) return;
    answered_ = true;
    ImagePtr result = crop(image_, cropRect());
    auto keep = self<ImageCropController>();  // alive while it answers
    dismiss(true);
    if (onFinish) onFinish(result);
}

void ImageCropController::cancel() {
    if (answered_) return;
    answered_ = true;
    // dismiss may release the last other owner, and onCancel is a member read after it.
    auto keep = self<ImageCropController>();
    dismiss(true);
    if (onCancel) onCancel();
}

}  // namespace ui
