#pragma once
// Endless turns of a view under a key, on the loop's clock: the view's transform turns once per
// period (a full turn from its transform at the start, cumulative), until stop() puts that
// transform back. One spin per view and key; the spin holds its view weakly.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {

class Spin {
public:
    // False, and nothing changes, when the view already spins under the key.
    static bool start(const std::shared_ptr<View>& view, const std::string& key, double period);
    static bool isSpinning(const View& view, const std::string& key);
    static void stop(View& view, const std::string& key);
};

}  // namespace ui
