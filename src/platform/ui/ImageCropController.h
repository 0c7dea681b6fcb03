#pragma once
// The square crop step after picking a picture (an avatar): the picture fitted on black between the
// status bar and a bottom bar, a square as large as its shorter side over it, the rest dimmed. A drag
// moves the square over the picture; "选取" answers the square's part of the picture in the picture's
// own pixels, "取消" answers nothing; either way the screen dismisses itself. Present it full screen.
#include <functional>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace ui {

class ImageCropController : public ViewController {
public:
    static std::shared_ptr<ImageCropController> create(ImagePtr image);

    std::function<void(ImagePtr)> onFinish;
    std::function<void()> onCancel;

    void viewDidLoad() override;

    // The square in the picture's pixels (x, y, side, side); the whole record for an empty picture.
    Rect cropRect() const;
    // A copy of `pixels` of the picture (clamped to it); the picture itself when nothing is left.
    static ImagePtr crop(const ImagePtr& image, Rect pixels);

    void choose();
    void cancel();

private:
    void placeSquare(Point origin);
    ImagePtr image_;
    Rect picture_;  // where the picture is drawn, in the view's points
    Point dragStart_;
    std::shared_ptr<View> square_;
    std::shared_ptr<View> dims_[4];
    bool answered_ = false;
};

}  // namespace ui
