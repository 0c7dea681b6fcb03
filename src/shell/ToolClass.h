#pragma once
// Class-level UI utilities every screen uses: the toast, colours, dates, the current screen, a
// simple alert, JSON and Base64, the network status and phone masking.
#include <cstdint>
#include <memory>
#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace ui {
class AlertController;
class ViewController;
}  // namespace ui

class ToolClass {
public:
    // The app's toast.
    static void showMessage(const std::string& text);

    // 0xRRGGBB (higher bits ignored), opaque: the app's name for ui::Color::fromHex, the one
    // conversion (new code calls that directly).
    static ui::Color colorWithHex(std::uint32_t hex);
    // A hexadecimal text with or without one leading "#", read up to its first non-hex character;
    // null gives white; a text that does not start with a hex digit (or any other value) gives none.
    static std::optional<ui::Color> colorWithHexString(const Json& text);

    // The whole text with a colour (a font) over `length` UTF-16 units from `from`.
    static ui::AttributedString labelColor(const std::string& text, const ui::Color& color, std::size_t length,
                                           std::size_t from);
    static ui::AttributedString labelFont(const std::string& text, const ui::Font& font, std::size_t length,
                                          std::size_t from);
    // The text with the font and kern, breaking lines at any character, left-aligned, with the line spacing.
    static ui::AttributedString getAttributedStringWithLineSpace(double lineSpace, double kern, const ui::Font& font,
                                                                 const std::string& str);
    // The size such a text needs at `width` (at most 1000 points high); no text gives a zero size.
    static ui::Size getSpaceLabelHeight(const std::optional<std::string>& str, const ui::Font& font, double width,
                                        double kern, double space);

    // Whole seconds since 1970 on the app's clock.
    static std::int32_t getCurrentTime();
    // The time as text in a date pattern ("yyyy-MM-dd HH:mm"), in the device's zone (DatePattern.h).
    static std::string getDateFromTimestamp(std::int32_t timestamp, const std::string& format);

    // The visible screen of the selected tab (a screen presented over its container counts).
    static std::shared_ptr<ui::ViewController> getCurrentVC();
    static std::shared_ptr<ui::ViewController> getCurViewController() { return getCurrentVC(); }
    // The root screen of the normal-level window.
    static std::shared_ptr<ui::ViewController> getTabCurrentVC();
    // Pushes, animated, onto the navigation container of the current screen.
    static void pushVC(const std::shared_ptr<ui::ViewController>& vc);

    // A new alert with the title and the message (left-aligned) and one cancel button with that
    // title and no action; the caller presents it.
    static std::shared_ptr<ui::AlertController> alert(const std::string& message, const std::string& title,
                                                      const std::string& cancel);

    // Compact JSON of an object or array; nothing for other values or text that cannot be written.
    static std::optional<std::string> dictionaryToJson(const Json& dictionary);
    // The object or array the text holds; null for no text, and for text that is not JSON (logged).
    static Json dictionaryWithJsonString(const std::optional<std::string>& text);
    // The UTF-8 text that strict Base64 encodes; nothing when it is not Base64 or not UTF-8.
    static std::optional<std::string> decodeBase64(const std::string& text);

    // Network status changes (-1 unknown, 1 cellular, 2 Wi-Fi) for the last caller only; a change
    // to "not reachable" is not passed on.
    static void reachability(std::function<void(int status)> block);

    // "138****5678" for "13812345678": first 3 characters, "****", then from the 8th on. A text of
    // fewer than 7 characters is given back unchanged.
    static std::string getjiamiphonenum(const std::string& phone);

    // The value under key; a null becomes the empty text.
    static Json getObjectFromDict(const Json& dictionary, const std::string& key);
};
