#pragma once
// "用户协议": the user agreement, a page of the app package (agreement.html) read as UTF-8 with the
// package folder as base, so its relative links stay inside the package. Nothing is fetched.
#include <memory>

#include "shell/BaseVC.h"

namespace web {
class WebView;
}

class ServiceClauseVC : public BaseVC {
public:
    ServiceClauseVC() { setTitle("用户协议"); }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<web::WebView> webView() const { return webView_; }

private:
    std::shared_ptr<web::WebView> webView_;
};
