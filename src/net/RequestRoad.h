#pragma once
// The request road: every server operation turns its arguments into a parameter string (the format
// road or the dictionary road), signs and wraps it, and hands {data: wrapped} to a transport.
// The session is read anew for every request; the device values and the channel id, which cannot
// change while the app runs, are read once. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "net/NetTypes.h"
#include "platform/ui/Image.h"

using OptText = std::optional<std::string>;
using FormatArg = std::variant<OptText, std::int32_t>;  // "%@" takes text (absent -> "(null)"), "%i"/"%d" integers

// The operation's dictionary of keys and values (values already text).
using ParamDict = std::map<std::string, std::string>;

enum class Transport { Post, Post1, NewPost, PostImage, PostIcon, PostAction, Sync };

struct Call {
    Transport transport = Transport::Post;
    int show = 0;                          // NewPost only: 1 shows "加载中..."
    std::vector<ui::ImagePtr> images;      // PostImage (in order) / PostIcon (first)
    bool normalise = true;                 // false: "reply as parsed"
};

class RequestRoad {
public:
    // Adds the nine common parameters to `dict` (replacing same-named keys) and joins all keys in
    // the road's order.
    static std::string dicTurnToAry(ParamDict& dict);
    // key=value pairs in the given order joined by "&"; values unescaped.
    static std::string dicTuserString(const std::vector<std::string>& keys, const ParamDict& dict);
    // Signs and wraps; nothing when the signed string is 4096 bytes or more.
    static std::optional<std::string> jiami(const std::string& paramString);
    // The signed-in user's non-zero tgid, else the package's.
    static std::string gettgid();
    // The package's channel id: the last "cid_" entry of resources/_CodeSignature, else "999".
    static std::string gettgidByPackage();
    // 12 upper-case hexadecimal digits of the configured interface, or nothing.
    static std::optional<std::string> getMacAddress();
    static std::string base64(const std::string& text);
    // Percent-encodes every byte but A-Z a-z 0-9 - . _ ~ (upper-case hex).
    static std::string URLEncodedString(const std::string& text);

    // Format road: fills the literal's "%@" / "%i" / "%d" places in order ("%%" is a percent sign).
    static std::string format(std::string_view literal, std::initializer_list<FormatArg> args);
    // Dictionary road: the pairs in the operation's order up to the first absent value, then the
    // common parameters and the sort.
    static std::string dictionary(std::initializer_list<std::pair<std::string, OptText>> pairs);

    // Signs and wraps the parameter string and posts {data: wrapped} on the call's transport. A
    // string too long to wrap is not sent: a toast tells the user and `failure` gets
    // NetError::RequestTooLong. Callbacks always arrive on the main loop, never inside this call.
    static void send(const std::string& paramString, const Call& call, Success success, Failure failure);

    // The road's key order: by character code, except that digit runs at the same place compare by
    // numeric value ("type" < "type2" < "type10", "aid" < "amount" < "api").
    static bool keyLess(std::string_view a, std::string_view b);
};
