#pragma once
// The secure-pay companion app stand-in. The URL opener hands it "KWMPRAX://info=<order
// number>&<payment URL>&<scheme>"; it asks what the person did in it (the outside-app question
// "securepay") and comes back on that scheme as "<scheme>://pay?result=0" (paid), "-1" (cancelled)
// or "-2" (failed). It is missing unless the setting "companion_installed" says otherwise; its
// enterprise install ("itms-services" with a manifest ending "/vadmo/ulbe/zrv/ulbe.plist") becomes
// the question "securepay-install", whose success installs it for the rest of the process.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/URLOpener.h"

namespace services {

class SecurePay : public ui::OutsideAppLinks {
public:
    static std::shared_ptr<SecurePay> shared();

    bool installed() const;
    // Tests: installed or not, whatever the settings say; reset() goes back to the settings.
    void setInstalled(bool installed) { installed_ = installed; }
    void reset();
    int paymentsAsked() const { return payments_; }

    bool claims(const std::string& url) override;
    bool canOpen(const std::string& url) override;
    void open(const std::string& url, std::function<void(bool)> done) override;

    static bool isPaymentLink(const std::string& url);
    static bool isInstallLink(const std::string& url);

private:
    std::optional<bool> installed_;
    int payments_ = 0;
};

}  // namespace services
