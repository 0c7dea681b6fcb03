#pragma once
// The H5 player: the game page alone, full screen, in its own navigation container with the bar
// hidden. The page talks to the app through six script messages: `wxPay` and `aliPay` start a
// payment (answered with "backtogame('<json>')"), `goToAppKefuCenterPage` and `goToH5Reward` push
// the service centre and the prize application on the player's stack, `goToGiftPage` and
// `h5Goback` close the player. After every finished load the page is told the app id
// ("getAppInfo('{appid:12}')").
// Everything the page sends is untrusted: only messages from the game's own origin (where the
// first load of `gameUrl` ended, redirects included) are heard, a payment only with a JSON object
// as its body, and the page may only go to web addresses (frames also to about:).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/web/WebView.h"
#include "shell/BaseVC.h"

namespace ui {
class EdgePanGestureRecognizer;
}

class H5PlayyingVCDelegate {
public:
    virtual ~H5PlayyingVCDelegate() = default;
    virtual void playyingGameToGift() {}
};

class H5PlayyingVC : public BaseVC {
public:
    ~H5PlayyingVC() override;

    std::string gameUrl;
    void setGameUrl(const std::string& url) { gameUrl = url; }
    std::weak_ptr<H5PlayyingVCDelegate> delegate;
    void setDelegate(std::weak_ptr<H5PlayyingVCDelegate> d) { delegate = std::move(d); }

    std::shared_ptr<web::WebView> webView;
    std::string reloadURL;
    // The road the page started last: 1 the companion app (also at first), 2 Alipay.
    int payType = 1;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getAppInfo();
    void sentResult(const std::string& json);

    // The bridge's reading of what the page sends, kept apart so it can be tried on any input.
    // A payment body: a JSON text of an object, else nothing.
    static std::optional<Json> paymentBody(const Json& body);
    // The companion app's code read as a whole number from a returning URL: an optional sign and
    // the leading digits of the text after the first "="; nothing without "=" or without digits.
    static std::optional<std::int64_t> returnCode(const std::string& url);
    // The compact answer text {"status","msg","type"} for a road ("1" Alipay, "2" companion) and
    // its outcome; nothing for an outcome the page is not told.
    static std::optional<std::string> aliPayAnswer(const std::string& resultStatus);
    static std::optional<std::string> wxPayAnswer(std::int64_t code);
    // The scheme, host and port of a web address; empty for anything else.
    static std::string originOf(const std::string& url);

private:
    void initSubview();
    void didReceiveScriptMessage(const web::ScriptMessage& message);
    web::NavigationPolicy decidePolicy(const web::NavigationAction& action);
    void loadFinished(const std::string& url);
    void loadFailed();
    void wxPay(const Json& body);
    void aliPay(const Json& body);
    void to_service();
    void to_gift();
    void to_h5ApplyPrize();
    void backToQuenzo();
    void payResult(const std::string& url);
    void askToLeave();

    std::string origin_;          // the game's origin, once its first load finished
    bool loadedOnce_ = false;
    bool alipayPaying_ = false;
    bool asking_ = false;
    std::shared_ptr<ui::EdgePanGestureRecognizer> edgePan_;
};
