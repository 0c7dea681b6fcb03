#pragma once
// The transports: form POSTs with the line fallback, the second-endpoint POST, the two multipart
// uploads and the synchronous POST. `parameters` is the dictionary {data: wrapped}; `success` gets
// the parsed reply (not normalised). Every callback runs on the main loop.
#include <optional>
#include <string>
#include <vector>

#include "net/NetTypes.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"

namespace http {
struct Response;
}

class HTTP {
public:
    // Current base URL; "加载中..." from the call until the final result; line fallback on failure.
    static void post(const Json& parameters, Success success, Failure failure, bool normalise = false);
    // As post, without the progress indicator.
    static void post1(const Json& parameters, Success success, Failure failure, bool normalise = false);
    // Second base URL; "加载中..." only when show is 1; line fallback over the main lines.
    static void newPost(const Json& parameters, int show, Success success, Failure failure,
                        bool normalise = false);
    // Multipart uploads to the current base URL, 60 s, no fallback: parts "upload_pic1".."upload_picN"
    // (files "upload_picN.jpg") in the array's order, or one "upload_user_icon".
    static void postImage(const Json& parameters, const std::vector<ui::ImagePtr>& imgAry, Success success,
                          Failure failure, bool normalise = false);
    static void postIcon(const Json& parameters, ui::ImagePtr img, Success success, Failure failure,
                         bool normalise = false);
    // Lines 1 to 5 in turn, always from line 1: the first that answers becomes the current base URL
    // and NewBaseURL; when all fail, line 1 again, one failure, then the toast.
    static void postAction(const Json& parameters, Success success, Failure failure, bool normalise = false);
    // Blocks up to 20 s; the reply bytes, or nothing (and the toast "获取网络数据失败").
    static std::optional<std::string> httpRequest(const std::string& body);
    // The one shared instance; the transports are class methods and do not need it.
    static HTTP& createHttp();

    // The reply when it is accepted (status 200-299, a JSON content type, a JSON body), else the error.
    // With `normalise` (every transport's last argument) the reply is normalised as it is parsed.
    static std::optional<Json> acceptReply(const http::Response& response, NetError& error, bool normalise = false);

    // Each try of a form POST and each line of the fallback, in full: at most six tries of 15 s.
    static constexpr double FormTimeout = 15;
    static constexpr double UploadTimeout = 60;
    static constexpr double SyncTimeout = 20;

private:
    HTTP() = default;
};
