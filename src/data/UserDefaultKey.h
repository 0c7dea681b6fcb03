#pragma once
// Every key the app keeps in the user defaults. Values are stored as texts ("1", "yes"), never as
// booleans.
class UserDefaultKey {
public:
    static constexpr const char* clientId = "clientId";                // push client id; "0" when absent
    static constexpr const char* localPort = "localPort";              // local server port, decimal
    static constexpr const char* downloadType = "downloadType";        // "1" download first, "2" online
    static constexpr const char* default_ios_download_type = "default_ios_download_type";
    static constexpr const char* receive_intergral = "receive_intergral";  // points offer of the settings reply
    static constexpr const char* dataTime = "dataTime";                // "yyyy-MM-dd" of the last points-row tap
    static constexpr const char* is_install = "is_install";            // "yes" after the repair-tool prompt
    static constexpr const char* is_yd = "is_yd";                      // "1" after the home guide overlay
    static constexpr const char* showWriteTip = "showWriteTip";        // "yes" after the comment tip
    static constexpr const char* lastTime = "lastTime";                // seconds since 1970 of the last optional update
    static constexpr const char* btMaxGameid = "btMaxGameid";
    static constexpr const char* zkMaxGameid = "zkMaxGameid";
    static constexpr const char* h5MaxGameid = "h5MaxGameid";
    static constexpr const char* NewBaseURL = "NewBaseURL";            // the line that ended the last fallback
    static constexpr const char* UUID = "UUID";                        // "NO" after the first mobile registration
    static constexpr const char* deviceId = "deviceId";                // generated once per device
};
