#include "net/HTTP.h"

#include <memory>
#include <utility>

#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "net/JsonFormat.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/http/HttpClient.h"
#include "platform/render/Jpeg.h"
#include "platform/ui/ProgressHUD.h"
#include "net/ReplyCheck.h"

namespace {

const char* const Loading = "加载中...";

http::Fields formFields(const Json& parameters) {
    http::Fields fields;
    if (!parameters.is_object()) return fields;
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        fields.emplace_back(it.key(), foundation::toText(it.value()));
    }
    return fields;
}

using Attempt = std::function<void(std::optional<Json> reply, NetError error)>;

// A reply as the transports take it: accepted and parsed (normalised when asked) on the HTTP client's
// reader thread, so a reply of megabytes never holds up the main loop; the body goes there too.
struct ReadReply {
    std::optional<Json> reply;
    NetError error;
};

http::HttpClient::Prepare readReply(bool normalise) {
    return [normalise](http::Response& response) {
        auto read = std::make_shared<ReadReply>();
        read->reply = HTTP::acceptReply(response, read->error, normalise);
        std::string().swap(response.body);
        response.prepared = std::move(read);
    };
}

// The value read off the loop, moved out of the reply (or read here, for a reply that was not prepared).
std::optional<Json> takeReply(const http::Response& response, NetError& error, bool normalise) {
    if (auto* read = static_cast<ReadReply*>(response.prepared.get())) {
        error = read->error;
        return std::move(read->reply);
    }
    return HTTP::acceptReply(response, error, normalise);
}

// One try with the form time-out of its own: no try is cut short for the ones before it, so a
// line that takes requests and never answers costs 15 s and keeps no other line from its turn.
void attempt(const std::string& url, const Json& parameters, bool normalise, Attempt done) {
    http::HttpClient::shared().postForm(
        url, formFields(parameters), HTTP::FormTimeout,
        [normalise, done = std::move(done)](const http::Response& response) {
            NetError error;
            auto reply = takeReply(response, error, normalise);
            done(std::move(reply), error);
        },
        readReply(normalise));
}

struct Fallback {
    Json parameters;
    std::vector<std::string> lines;
    Success success;
    Failure failure;
    bool normalise = false;
};

// The end of a fallback that got no reply from any line: line 1 is current again, one failure,
// the toast.
void endWithoutReply(const Fallback& f, const NetError& error) {
    TempData::setAppBaseURL(f.lines.front());
    foundation::UserDefaults::standard().setObject(f.lines.front(), UserDefaultKey::NewBaseURL);
    if (f.failure) f.failure(error);
    ReplyCheck::showToast("网络连接失败，请检查您的网络");
}

void tryLine(std::shared_ptr<Fallback> f, std::size_t k) {
    attempt(f->lines[k], f->parameters, f->normalise, [f, k](std::optional<Json> reply, NetError error) {
        if (reply) {
            TempData::setAppBaseURL(f->lines[k]);
            foundation::UserDefaults::standard().setObject(f->lines[k], UserDefaultKey::NewBaseURL);
            if (f->success) f->success(*reply);
            return;
        }
        if (k + 1 < f->lines.size()) {
            tryLine(f, k + 1);
            return;
        }
        endWithoutReply(*f, error);
    });
}

// The line fallback: every line in turn from line 1, each with its full time-out, so the longest
// an operation waits is its first try and five lines of 15 s each.
void fallback(const Json& parameters, Success success, Failure failure, bool normalise) {
    auto f = std::make_shared<Fallback>();
    f->normalise = normalise;
    f->parameters = parameters;
    f->lines = foundation::Settings::shared().lines();
    f->success = std::move(success);
    f->failure = std::move(failure);
    if (f->lines.empty()) {
        foundation::MainLoop::main().post([f] {
            if (f->failure) f->failure(NetError{NetError::NoLines, "no endpoint line configured"});
            ReplyCheck::showToast("网络连接失败，请检查您的网络");
        });
        return;
    }
    tryLine(f, 0);
}

// One form POST; a failed attempt goes through the line fallback, and the indicator goes when it ends.
void formPost(const std::string& url, const Json& parameters, bool dismissOnReply, bool normalise, Success success,
              Failure failure) {
    attempt(url, parameters, normalise, [=](std::optional<Json> reply, NetError) {
        if (reply) {
            if (dismissOnReply) ui::ProgressHUD::dismiss();
            if (success) success(*reply);
            return;
        }
        fallback(
            parameters,
            [success](const Json& r) {
                ui::ProgressHUD::dismiss();
                if (success) success(r);
            },
            [failure](const NetError& e) {
                ui::ProgressHUD::dismiss();
                if (failure) failure(e);
            },
            normalise);
    });
}

void upload(const Json& parameters, const std::vector<ui::ImagePtr>& images, bool icon, bool normalise,
            Success success, Failure failure) {
    std::vector<http::FilePart> parts;
    for (std::size_t i = 0; i < images.size(); ++i) {
        auto jpeg = images[i] ? render::Jpeg::encode(*images[i], 1.0) : std::nullopt;
        if (!jpeg) {
            // A part that cannot be encoded would make a broken upload: send nothing.
            foundation::MainLoop::main().post([failure] {
                if (failure) failure(NetError{NetError::ImageEncoding, "picture could not be encoded"});
            });
            return;
        }
        std::string name = icon ? "upload_user_icon" : "upload_pic" + std::to_string(i + 1);
        parts.push_back(http::FilePart{name, name + ".jpg", "multipart/form-data", std::move(*jpeg)});
    }
    http::HttpClient::shared().postMultipart(
        TempData::getAppBaseURl(), formFields(parameters), parts, HTTP::UploadTimeout,
        [normalise, success, failure](const http::Response& response) {
            NetError error;
            auto reply = takeReply(response, error, normalise);
            if (reply) {
                if (success) success(*reply);
            } else if (failure) {
                failure(error);
            }
        },
        [](double fraction) { foundation::logf("uploadProgress %f", fraction); }, readReply(normalise));
}

}  // namespace

std::optional<Json> HTTP::acceptReply(const http::Response& response, NetError& error, bool normalise) {
    if (!response.error.empty() || response.status == 0) {
        error = NetError{NetError::Transfer, response.timedOut ? "request timed out" : response.error};
        return std::nullopt;
    }
    if (response.status < 200 || response.status > 299) {
        error = NetError{response.status, "HTTP status " + std::to_string(response.status)};
        return std::nullopt;
    }
    const std::string& type = response.contentType;
    if (type != "application/json" && type != "text/json" && type != "text/javascript" && type != "text/html") {
        error = NetError{NetError::BadReply, "unacceptable content type " + type};
        return std::nullopt;
    }
    auto reply = JsonFormat::parseReply(response.body, normalise);
    if (!reply) error = NetError{NetError::BadReply, "reply is not JSON"};
    return reply;
}

void HTTP::post(const Json& parameters, Success success, Failure failure, bool normalise) {
    ui::ProgressHUD::show(Loading);
    formPost(TempData::getAppBaseURl(), parameters, true, normalise, std::move(success), std::move(failure));
}

void HTTP::post1(const Json& parameters, Success success, Failure failure, bool normalise) {
    formPost(TempData::getAppBaseURl(), parameters, false, normalise, std::move(success), std::move(failure));
}

void HTTP::newPost(const Json& parameters, int show, Success success, Failure failure, bool normalise) {
    if (show == 1) ui::ProgressHUD::show(Loading);
    formPost(TempData::getAppBaseURl1(), parameters, true, normalise, std::move(success), std::move(failure));
}

void HTTP::postImage(const Json& parameters, const std::vector<ui::ImagePtr>& imgAry, Success success,
                     Failure failure, bool normalise) {
    upload(parameters, imgAry, false, normalise, std::move(success), std::move(failure));
}

void HTTP::postIcon(const Json& parameters, ui::ImagePtr img, Success success, Failure failure, bool normalise) {
    upload(parameters, {img}, true, normalise, std::move(success), std::move(failure));
}

void HTTP::postAction(const Json& parameters, Success success, Failure failure, bool normalise) {
    fallback(parameters, std::move(success), std::move(failure), normalise);
}

std::optional<std::string> HTTP::httpRequest(const std::string& body) {
    auto response = http::HttpClient::shared().postSync(TempData::getAppBaseURl(), body,
                                                        "application/x-www-form-urlencoded", SyncTimeout);
    if (!response.error.empty() || response.status == 0) {
        ReplyCheck::showToast("获取网络数据失败");
        return std::nullopt;
    }
    return response.body;
}

HTTP& HTTP::createHttp() {
    static HTTP* instance = new HTTP();
    return *instance;
}
