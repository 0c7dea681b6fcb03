#pragma once
// The points shop "积分商城": server banners, the user's points with the entries to withdrawal and
// to the user's coupons, and a two-column grid of the packages and coupons points can buy. A tap on
// an item lays the exchange sheet over the whole navigation area. Opens for signed-out users too;
// only the header entries ask for a sign-in.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "data/ImageModel.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "points/PointModel.h"
#include "shell/BaseVC.h"

class PointsPill;

class PointShopVC : public BaseVC,
                    public LoginVCDelegate,
                    public ui::CollectionViewDataSource,
                    public ui::CollectionViewDelegate {
public:
    PointShopVC();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getPointData();
    void getMyPoint();
    void getUserInfo();
    void loginSuccess() override;
    // The two replies of the opening.
    void shopReply(const Json& reply);
    void pointReply(const Json& reply);

    // The header entries and the grid.
    void to_orderDetail();
    void to_withdraw();
    void to_myCard();
    void to_exchange(std::size_t index);

    int numberOfItems(ui::CollectionView& cv, int section) override;
    ui::CollectionViewCellPtr cellForItem(ui::CollectionView& cv, ui::IndexPath p) override;
    ui::CollectionViewCellPtr viewForSupplementaryElement(ui::CollectionView& cv, const std::string& kind,
                                                          ui::IndexPath p) override;
    std::optional<ui::Size> sizeForItem(ui::CollectionView& cv, ui::IndexPath p) override;
    std::optional<ui::Size> referenceSizeForHeader(ui::CollectionView& cv, int s) override;
    void didSelectItem(ui::CollectionView& cv, ui::IndexPath p) override;

    std::vector<std::shared_ptr<PointModel>> goodsAry;
    std::vector<std::shared_ptr<ImageModel>> bannerAry;
    std::optional<std::string> myPoint;  // as the server sent it; none until the first points reply

    std::shared_ptr<ui::CollectionView> collectionView;
    std::shared_ptr<ui::View> headView;  // built once, placed in every header the grid asks for
    std::shared_ptr<ui::BannerCarousel> banner;
    std::shared_ptr<PointsPill> pill;  // the points and their refresh
    std::shared_ptr<ui::Button> detailBtn;

private:
    std::string shownPoints_ = "0";
    void initSubview();
    std::shared_ptr<ui::View> buildHeadView();
    void reloadBanner();
    void showPoints(const std::string& points);
    // A header entry: pushes the screen for a signed-in user, else presents the login screen alone.
    void pushSignedIn(const std::shared_ptr<ui::ViewController>& vc);
};
