#include "shell/StandIns.h"

#include "data/DBHelper.h"
#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "data/UserModel.h"
#include "net/DeviceInfo.h"
#include "net/ServerController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "shell/ToolClass.h"

void StandInVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    auto label = std::make_shared<ui::Label>(ui::Rect{0, navHeight + 40, view()->frame().width(), 30});
    label->setText(title());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(ToolClass::colorWithHex(0x666666));
    view()->addSubview(label);
}

void UserHelper::reLogin1() {
    auto user = TempData::getuserdata();
    if (!user) return;
    // The database stays open until the reply.
    auto db = std::make_shared<DBHelper>();
    std::string name = user->username;
    std::string clientId =
        foundation::UserDefaults::standard().stringForKey(UserDefaultKey::clientId).value_or("0");
    ServerController::loginByAuth(
        user->username, user->auth, DeviceInfo::advertisingIdentifier(), clientId,
        [db, name](const Json& reply) {
            if (foundation::str(reply, "state") == "ok") {
                auto model = UserModel::modelWithDict(foundation::member(reply, "data"));
                model->autologin = 1;
                db->loginWithUsername(name, model);
                TempData::setuserdata(model);
                db->close();
                foundation::NotificationCenter::defaultCenter().post("login");
                getAlert();
            } else {
                TempData::setuserdata(nullptr);
                db->close();
            }
        },
        [db](const NetError&) {
            TempData::setuserdata(nullptr);
            db->close();
        });
}

void JumpToAppointVC::jumpToAppointVC(const std::string& page_type, const Json& param) {
    if (page_type != "gameinfo") return;
    std::int64_t kind = foundation::integer(param, "game_type");
    std::string gameid = foundation::str(param, "gameid");
    std::shared_ptr<BaseVC> vc;
    if (kind == 1) {
        auto d = std::make_shared<GameDetailVC>();
        d->setGameid(gameid);
        vc = d;
    } else if (kind == 2) {
        auto d = std::make_shared<MobGameDetailVC>();
        d->setGameid(gameid);
        vc = d;
    } else if (kind == 3) {
        auto d = std::make_shared<H5GameDetailVC>();
        d->setGameid(gameid);
        vc = d;
    }
    if (!vc) return;
    vc->hidesBottomBarWhenPushed = true;
    ToolClass::pushVC(vc);
}

std::shared_ptr<CenterView> CenterView::create(ui::Rect frame) {
    auto v = std::make_shared<CenterView>(frame);
    v->setBackgroundColor(ui::Color::black(0.4));
    auto label = std::make_shared<ui::Label>(ui::Rect{0, frame.height() / 2 - 15, frame.width(), 30});
    label->setText("CenterView");
    label->setTextColor(ui::Color::white());
    label->setTextAlignment(ui::TextAlignment::Center);
    v->addSubview(label);
    std::weak_ptr<CenterView> weak = v;
    v->onTap([weak] {
        if (auto self = weak.lock()) self->removeFromSuperview();
    });
    return v;
}
