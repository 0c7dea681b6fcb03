#include "platform/ui/Toast.h"

#include "platform/foundation/Log.h"

namespace ui {

// Placeholder until the view toolkit draws it: the text goes to the console.
void Toast::show(const std::string& text) { foundation::log("toast: " + text); }

}  // namespace ui
