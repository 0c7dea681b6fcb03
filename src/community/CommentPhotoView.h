#pragma once
// The pictures of one comment as 80-point square thumbnails, 10 apart, opening the full-screen
// browser at the one tapped. Two looks: the compact strip of the comment rows (type 2: one line of at
// most three, the third dimmed under "+n" when there are more) and the grid of the detail screen (any
// other type: every picture, three to a line, two for exactly four). The host gives the pictures,
// then places the view.
#include <memory>
#include <vector>

#include "data/ImageModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/View.h"

class CommentPhotoView : public ui::View, public ui::PhotoBrowserDelegate {
public:
    static std::shared_ptr<CommentPhotoView> create(ui::Rect frame = {});
    explicit CommentPhotoView(ui::Rect frame) : ui::View(frame) {}

    std::vector<std::shared_ptr<ImageModel>> photoItemArray;
    int type = 0;  // 2: the compact strip; anything else: the grid

    void setType(int t) { type = t; }
    // Throws the thumbnails away and builds them again for these pictures.
    void setPhotoItemArray(std::vector<std::shared_ptr<ImageModel>> photos);

    // The thumbnail buttons, in picture order (three at most in the compact strip).
    const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }
    // The browser last opened (while it is shown).
    std::shared_ptr<ui::PhotoBrowser> browser() const { return browser_.lock(); }

    // Opens the browser at a picture.
    void openBrowser(int index);

    void layoutSubviews() override;

    ui::ImagePtr placeholderImageForIndex(ui::PhotoBrowser& b, int index) override;
    std::string highQualityImageURLForIndex(ui::PhotoBrowser& b, int index) override;
    std::shared_ptr<ui::View> sourceViewForIndex(ui::PhotoBrowser& b, int index) override;

private:
    bool compact() const { return type == 2; }
    // The thumbnail that stands for a picture: in the compact strip the third for every later one.
    int thumbnailFor(int index) const;

    std::vector<std::shared_ptr<ui::Button>> buttons_;
    std::vector<std::shared_ptr<ui::ImageView>> pictures_;
    std::weak_ptr<ui::PhotoBrowser> browser_;
};
