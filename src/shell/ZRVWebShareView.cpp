/*
 * Lays a share panel over the given frame, slides its bar in, and passes the page's share texts to
 * the target that was tapped. Panels must come from create, because the subviews and the observer
 * need a shared pointer to the view, which does not exist yet in the constructor. A tap on the
 * mask and the success notification both end in blackClick, which slides the bar out and then
 * removes the panel.
 */
#include "shell/ZRVWebShareView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Pasteboard.h"
#include "shell/ShareTargets.h"
#include "shell/ToolClass.h"

std::shared_ptr<ZRVWebShareView> ZRVWebShareView::create(ui::Rect frame, const Json& data) {
    auto v = std::make_shared<ZRVWebShareView>(frame);
    // Anything but an object becomes an empty one, so btnClick can look up its keys without
    // checking.
    v->shareDic = data.is_object() ? data : Json::object();
    // The registration is held in a member and so lasts as long as the panel.
    v->qqRegistration_ = ShareTargets::registerQQ();
    v->initSubview();
    std::weak_ptr<ZRVWebShareView> weak = v;
    foundation::NotificationCenter::defaultCenter().addObserver(
        "gameShareSuccess",
        [weak](const foundation::Notification&) {
            if (auto self = weak.lock()) self->blackClick();
        },
        v->observer_);
    return v;
}

void ZRVWebShareView::initSubview() {
    const double w = frame().width(), h = frame().height();
    std::weak_ptr<ZRVWebShareView> weak = std::static_pointer_cast<ZRVWebShareView>(sharedView());
    blackView = std::make_shared<ui::View>(ui::Rect{0, 0, w, h});
    blackView->setBackgroundColor(ui::Color::black(0.4));
    blackView->setIdentifier("ZRVWebShareView.mask");
    blackView->onTap([weak] {
        if (auto self = weak.lock()) self->blackClick();
    });
    addSubview(blackView);

    // At a width of 375 the row is 75 high and the bar 95, which leaves 10 above and below the
    // row. The bar starts at y = h, just below the frame, and the animation lifts it by its own
    // height.
    const double barH = w / 5 + 20;
    backView = std::make_shared<ui::View>(ui::Rect{0, h, w, barH});
    backView->setBackgroundColor(ui::Color::white());
    auto row = ShareTargets::targetRow(w, [weak](int tag) {
        if (auto self = weak.lock()) self->btnClick(tag);
    });
    row->setFrame({0, 10, w, w / 5});
    backView->addSubview(row);
    addSubview(backView);

    blackView->setAlpha(0);
    auto mask = blackView;
    auto bar = backView;
    ui::Animation::animate(0.2, [mask, bar, w, h, barH] {
        mask->setAlpha(1);
        bar->setFrame({0, h - barH, w, barH});
    });
}

void ZRVWebShareView::btnClick(int tag) {
    const Json& d = shareDic;
    const std::string title = ShareTargets::text(d, "share_title");
    const std::string text = ShareTargets::text(d, "share_text");
    const std::string url = ShareTargets::text(d, "share_target_url");
    const std::string image = ShareTargets::text(d, "share_image");
    const Json pending{{"flag", "3"}};
    switch (tag) {
        case 101:
            // When the check fails the method ends and the panel stays open for another target.
            if (!ShareTargets::checkWeChat()) return;
            // Here the share text takes the place that target 102 gives to the title, and the
            // second text stays empty.
            ShareTargets::sendWeChat(1, text, "", url, image, pending);
            break;
        case 102:
            if (!ShareTargets::checkWeChat()) return;
            ShareTargets::sendWeChat(0, title, text, url, image, pending);
            break;
        case 103:
        case 104:
            ShareTargets::sendQQ(url, title, text, image, tag == 104, pending);
            break;
        case 105:
            ui::Pasteboard::general().setString(title + "\n" + text + "\n" + url);
            ToolClass::showMessage("链接已复制到剪切板");
            break;
        default:
            break;
    }
}

void ZRVWebShareView::blackClick() {
    // A mask tap and a share success can both arrive during the 0.2 seconds. closing_ is not
    // reset, since the panel is removed at the end.
    if (closing_) return;
    closing_ = true;
    const double w = frame().width(), h = frame().height();
    auto mask = blackView;
    auto bar = backView;
    std::weak_ptr<ZRVWebShareView> weak = std::static_pointer_cast<ZRVWebShareView>(sharedView());
    ui::Animation::animate(
        0.2,
        [mask, bar, w, h] {
            mask->setAlpha(0);
            bar->setFrame({0, h, w, bar->frame().height()});
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->removeFromSuperview();
        });
}
