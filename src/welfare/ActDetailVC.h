#pragma once
// "活动详情": one activity by its id (huodong_info): its title, publish time and HTML content. An id
// the server does not know leaves the screen empty under the server's message.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/web/WebView.h"
#include "shell/BaseVC.h"

class ActModel;

class ActDetailVC : public BaseVC {
public:
    ActDetailVC() { setTitle("活动详情"); }

    std::string newsid;
    void setNewsid(const std::string& id) { newsid = id; }
    std::int32_t game_type = 0;  // declared by openers' convention; nothing reads it

    std::shared_ptr<ActModel> actModel;
    std::shared_ptr<web::WebView> web;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getAct();

private:
    void initSubview();
};
