/*
 * Stateless helpers that each answer one small question for a screen, with nothing kept here
 * between calls. The current screen is found by walking from the window through its containers,
 * and pushVC builds on that walk to find where to push. Text coming from outside (colours, JSON,
 * Base64) is checked first, and a bad value comes back as an empty result instead of an exception.
 * Only the network monitor outlives its call, since it is a shared object holding the caller's
 * block.
 */
#include "shell/ToolClass.h"

#include <algorithm>

#include "platform/crypto/Crypto.h"
#include "platform/foundation/DatePattern.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/services/Reachability.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Toast.h"

namespace {

// Walks the text one code point at a time. The lead byte gives n, the number of continuation
// bytes, and each of those adds six bits. E2 82 AC has n = 2 and goes 0x2, 0x82, 0x20AC.
bool isUtf8(std::string_view s) {
    static const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The n < 0 test comes first so that -1 never reaches the unsigned sum. The second test
        // refuses a sequence cut off by the end of the text, which keeps s[i + k] below in range.
        if (n < 0 || i + n >= s.size()) return false;
        std::uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= n; ++k) {
            unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses overlong forms (C0 80 would decode to 0, below the two-byte minimum of 0x80),
        // values past the last code point, and the surrogate range, which UTF-8 may not encode.
        if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// Byte offsets of each code point's start.
std::vector<std::size_t> codePointStarts(const std::string& s) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Continuation bytes have 10 as their top bits; any other byte starts a code point.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    return starts;
}

}  // namespace

void ToolClass::showMessage(const std::string& text) {
    // An empty text would be an empty box.
    if (!text.empty()) ui::Toast::show(text);
}

ui::Color ToolClass::colorWithHex(std::uint32_t hex) { return ui::Color::fromHex(hex); }

// The digits are read as one plain number, so "#FFF" is 0x000FFF and not a shorthand for white.
// Only one "#" is dropped: "##FF" stops at the second one with no digits read and gives no colour.
std::optional<ui::Color> ToolClass::colorWithHexString(const Json& text) {
    if (text.is_null()) return ui::Color::white();
    if (!text.is_string()) return std::nullopt;
    std::string_view s = text.get_ref<const std::string&>();
    if (!s.empty() && s.front() == '#') s.remove_prefix(1);
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (char c : s) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) break;
        // The cap is applied at each digit, so the 64-bit product cannot overflow however long the
        // text is.
        value = std::min<std::uint64_t>(value * 16 + d, 0xFFFFFFFFu);  // saturates like a 32-bit scan
        ++digits;
    }
    // Counting digits tells "0", which is black, from a text without any hex digit; value is 0 in
    // both cases.
    if (digits == 0) return std::nullopt;
    return colorWithHex(static_cast<std::uint32_t>(value));
}

ui::AttributedString ToolClass::labelColor(const std::string& text, const ui::Color& color, std::size_t length,
                                           std::size_t from) {
    ui::AttributedString out(text);
    // setColor takes the start before the length, the reverse of this method's own parameters;
    // labelFont has the same swap.
    out.setColor(color, from, length);
    return out;
}

ui::AttributedString ToolClass::labelFont(const std::string& text, const ui::Font& font, std::size_t length,
                                          std::size_t from) {
    ui::AttributedString out(text);
    out.setFont(font, from, length);
    return out;
}

ui::AttributedString ToolClass::getAttributedStringWithLineSpace(double lineSpace, double kern, const ui::Font& font,
                                                                 const std::string& str) {
    ui::TextAttributes whole;
    whole.font = font;
    whole.kern = kern;
    ui::AttributedString out(str, whole);
    out.paragraph().lineSpacing = lineSpace;
    out.paragraph().alignment = ui::TextAlignment::Left;
    out.paragraph().lineBreakMode = ui::LineBreakMode::CharWrap;
    return out;
}

// Only an absent text gives zero at once; an empty one is still measured. It is built by the same
// helper that styles the text for display, so font, kern and line spacing must match those used on
// screen for the size to fit.
ui::Size ToolClass::getSpaceLabelHeight(const std::optional<std::string>& str, const ui::Font& font, double width,
                                        double kern, double space) {
    if (!str) return {0, 0};
    auto text = getAttributedStringWithLineSpace(space, kern, font, *str);
    return ui::TextLayout::measure(text, font, {width, 1000}, ui::LineBreakMode::CharWrap);
}

std::int32_t ToolClass::getCurrentTime() {
    return static_cast<std::int32_t>(foundation::MainLoop::main().wallTime());
}

std::string ToolClass::getDateFromTimestamp(std::int32_t timestamp, const std::string& format) {
    return foundation::formatDate(timestamp, format);
}

// Containers are opened in a fixed order: the tab bar's selected screen first, then a navigation
// container's visible one. Without a navigation container, a screen presented directly over the
// result wins, one level deep. The result is null without a key window or a root, so callers must
// check it.
std::shared_ptr<ui::ViewController> ToolClass::getCurrentVC() {
    auto window = ui::Application::shared().keyWindow();
    if (!window) return nullptr;
    std::shared_ptr<ui::ViewController> vc = window->rootViewController();
    if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(vc)) vc = tabs->selectedViewController();
    if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(vc)) return nav->visibleViewController();
    if (vc) {
        if (auto presented = vc->presentedViewController()) return presented;
    }
    return vc;
}

std::shared_ptr<ui::ViewController> ToolClass::getTabCurrentVC() {
    auto& app = ui::Application::shared();
    auto window = app.keyWindow();
    // The key window may belong to another level, such as an overlay; then the window at the
    // normal level is looked up instead.
    if (!window || window->windowLevel() != ui::Window::levelNormal) window = app.windowAtLevel(ui::Window::levelNormal);
    if (!window) return nullptr;
    if (!window->subviews().empty()) {
        // A screen presented over the root lies in the window too, but it is not the window's own screen.
        auto vc = std::dynamic_pointer_cast<ui::ViewController>(window->subviews().front()->nextResponder());
        if (vc && !vc->presentingViewController()) return vc;
    }
    return window->rootViewController();
}

// Does nothing when there is no current screen, no vc or no navigation container.
void ToolClass::pushVC(const std::shared_ptr<ui::ViewController>& vc) {
    auto current = getCurViewController();
    if (!current || !vc) return;
    // The current screen can itself be a navigation container, for example one presented over a
    // plain screen. It is then pushed onto directly, as its own navigationController() would name
    // a parent and not itself.
    auto nav = std::dynamic_pointer_cast<ui::NavigationController>(current);
    if (!nav) nav = current->navigationController();
    if (nav) nav->push(vc, true);
}

std::shared_ptr<ui::AlertController> ToolClass::alert(const std::string& message, const std::string& title,
                                                      const std::string& cancel) {
    auto alert = ui::AlertController::create(title, message, ui::AlertController::Style::Alert);
    alert->messageAlignment = ui::TextAlignment::Left;
    alert->addAction(cancel, ui::AlertAction::Style::Cancel);
    return alert;
}

std::optional<std::string> ToolClass::dictionaryToJson(const Json& dictionary) {
    if (!dictionary.is_object() && !dictionary.is_array()) return std::nullopt;
    // dump() throws on a string it cannot write as JSON text; that becomes "no value" here so that
    // callers need no handler.
    try {
        return dictionary.dump();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Json ToolClass::dictionaryWithJsonString(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    foundation::JsonRefusal why;
    std::size_t byte = 0;
    auto parsed = foundation::parseJson(*text, why, &byte);
    // A lone value such as 5 or "abc" can be valid JSON yet is refused here, since callers expect
    // a container. It gets its own log line below because why and byte only describe a failed
    // parse.
    if (parsed && (parsed->is_object() || parsed->is_array())) return std::move(*parsed);
    // Where and not what: the text may hold a token.
    if (parsed) {
        foundation::log("json解析失败：top-level value is not an object or array");
    } else if (why == foundation::JsonRefusal::TooDeep) {
        foundation::log("json解析失败：nested too deep");
    } else {
        foundation::log("json解析失败：syntax error at byte " + std::to_string(byte));
    }
    return nullptr;
}

std::optional<std::string> ToolClass::decodeBase64(const std::string& text) {
    auto bytes = crypto::base64Decode(text);
    // Decoded bytes can be any binary data, so they are checked before being handed out as text.
    if (!bytes || !isUtf8(*bytes)) return std::nullopt;
    return bytes;
}

void ToolClass::reachability(std::function<void(int)> block) {
    auto& monitor = services::Reachability::shared();
    // The monitor is shared and this sets its block, so a second caller replaces the first. The
    // wrapper also accepts an empty block, which would throw if called. It is set before
    // monitoring starts so that an early status finds it in place.
    monitor.setStatusChangeBlock([block = std::move(block)](int status) {
        if (status != services::Reachability::NotReachable && block) block(status);
    });
    monitor.startMonitoring();
}

// Counts code points, not bytes, so a cut never falls inside a multi-byte character.
std::string ToolClass::getjiamiphonenum(const std::string& phone) {
    auto starts = codePointStarts(phone);
    if (starts.size() < 7) return phone;
    // Always four stars, whatever they replace. With exactly 7 characters there is no starts[7],
    // so the tail starts at the end of the text and is empty: "1234567" becomes "123****".
    return phone.substr(0, starts[3]) + "****" + phone.substr(starts.size() > 7 ? starts[7] : phone.size());
}

Json ToolClass::getObjectFromDict(const Json& dictionary, const std::string& key) {
    const Json& v = foundation::member(dictionary, key);
    // Only null is replaced; 0, false and empty containers pass through. The caller gets a copy,
    // not a reference into the dictionary.
    return v.is_null() ? Json("") : v;
}
