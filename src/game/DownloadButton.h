#pragma once
// The wide button of the BT and discount detail screens' bottom bar: in install mode 1 it sits on a
// progress bar and follows the game's download; in mode 2 it starts the online install. The detail
// screen hosts it and answers its few questions (sign-in, silent collect, the red dot, pushes).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/GameModel.h"
#include "game/DownloadTool/OneDownloadItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"

class ZYProGressView;

class DownloadButton : public ui::View {
public:
    struct Host {
        std::weak_ptr<ui::ViewController> screen;  // pushes and overlays go through it
        std::function<void()> to_login;
        std::function<void(int type)> collectGame;  // type 1: silent
        std::function<void(bool shown)> redDot;
        bool logsPackageUrl = false;  // the BT screen writes "url %@" with the package URL first
    };

    // `frame` is the bar's place in the bottom bar: (65, 12, screen width - 130, 40).
    static std::shared_ptr<DownloadButton> create(ui::Rect frame, std::shared_ptr<GameModel> game, Host host);
    explicit DownloadButton(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<ui::Button> downBtn;
    std::shared_ptr<ZYProGressView> progress;   // mode 1 only
    std::shared_ptr<ui::Label> progressLab;
    std::shared_ptr<OneDownloadItem> oneItem;
    std::optional<std::string> wifiOrOtner;
    std::shared_ptr<GameModel> gameModel;

    void setDownBtn(const std::shared_ptr<OneDownloadItem>& item);
    void downGame();
    void setDown();
    // The screen's viewWillAppear: refresh from the engine and take its progress callback (mode 1).
    void viewWillAppear();

    // "%.2f" of written / total as single floats; "0.00" while the total is unknown.
    static std::string progressValue(const OneDownloadItem& item);

private:
    void addDownView();
    void takeProgress();
    void networkCheck();
    std::shared_ptr<OneDownloadItem> findItem() const;
    Host host_;
    std::shared_ptr<web::WebView> installWeb_;
};
