#pragma once
// Class-level UI utilities every screen uses: the toast, colours, dates, JSON and Base64, the
// network status and phone masking.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"

class ToolClass {
public:
    // The app's toast.
    static void showMessage(const std::string& text);

    // Whole seconds since 1970 on the app's clock.
    static std::int32_t getCurrentTime();
    // The time as text in an ICU date pattern ("yyyy-MM-dd HH:mm"), in the device's zone and locale.
    static std::string getDateFromTimestamp(std::int32_t timestamp, const std::string& format);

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
