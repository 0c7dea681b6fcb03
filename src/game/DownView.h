#pragma once
// The online-install overlay of install mode 2: a tip card with "安装" (loads the game's online
// link in a hidden web view) and "设备信任" (the device-management page); the close button removes it.
#include <memory>

#include "data/GameModel.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"

class DownView : public ui::View {
public:
    static std::shared_ptr<DownView> show(const std::shared_ptr<ui::View>& host, std::shared_ptr<GameModel> gameModel);
    explicit DownView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<GameModel> gameModel;
    void close();
    void downGame();
    void trustApp();

private:
    void initSubviews();
    std::shared_ptr<web::WebView> web_;
};
