#pragma once
// Handing an order to an outside payer and getting the answer back, the same way for every paying
// screen (gold charge, trade purchase, H5 player).
// - Alipay: the server-signed order string goes to the Alipay client with the own scheme; its
//   `resultStatus` comes back once, to this call only.
// - Companion app: "KWMPRAX://info=<order number>&<payment URL>&<own scheme>", unescaped (the
//   companion reads that form). When it is missing the screen offers its install ("提示",
//   "请安装微信安全支付控件并信任"), which goes to the URL opener. It answers through the app
//   delegate's `PayResult` {result: URL}.
// Only one companion payment is open at a time (a new one replaces it): a return reaches the screen
// that started it, once; a return with nothing open is dropped, so one screen never reads another's
// payment. Order values never reach the console.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/ViewController.h"

class PayHandOff {
public:
    // The first download host serves the gold charge and the trade purchase, the second the player.
    enum class Host { First, Second };

    // Alipay road: `done` gets the `resultStatus` text once (not at all if the screen went away).
    static void alipay(const std::string& orderString, std::function<void(const std::string& status)> done);

    // Companion road. `onReturn` gets the returning URL once, while `screen` lives; with the app
    // missing, `screen` presents the install offer instead and nothing stays open.
    static void companion(const std::shared_ptr<ui::ViewController>& screen, const std::string& outTradeNo,
                          const std::string& wxUrl, const std::string& confirmTitle, Host host,
                          std::function<void(const std::string& url)> onReturn);
    // Whether `screen` has a companion payment open.
    static bool waitsFor(const ui::ViewController* screen);
    // Forget the open payment (tests; a screen that gives up).
    static void reset();

    // The result code of a returning URL: the text between the first "=" and the next "=" or the
    // end; none without "=".
    static std::optional<std::string> resultCode(const std::string& url);

    // An order fit to hand over: Alipay needs a non-empty `pay_str`; the companion an order number
    // without "&", "=" or blanks and an http(s) payment URL (both go into its URL unescaped).
    static bool alipayOrderOK(const Json& data);
    static bool companionOrderOK(const Json& data);

    static std::string installURL(Host host);
    static std::string ownScheme();
};
