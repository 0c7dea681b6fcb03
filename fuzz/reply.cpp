// Arbitrary bytes as a reply body: acceptance and parsing, normalising, the caller convention and
// the model fill must hold up against any of them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/CommentModel.h"
#include "data/GameModel.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "net/HTTP.h"
#include "net/JsonFormat.h"
#include "net/ReplyCheck.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/http/HttpClient.h"

namespace {

// Reads one value into the three models, as a single record and, for games and comments, as a
// list, and writes each result back out, so both directions of the mapping run. The value's shape
// is not checked first.
void fillAll(const Json& v) {
    UserModel::modelWithDict(v)->toDict();
    GameModel::modelWithDict(v)->toDict();
    CommentModel::modelWithDict(v)->toDict();
    for (const auto& g : GameModel::modelsWithArray(v)) g->toDict();
    for (const auto& c : CommentModel::modelsWithArray(v)) c->toDict();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The initialiser runs on the first input only; later calls reuse the silent log and the
    // prompt that does nothing.
    static bool once = [] {
        foundation::setLogSink([](const std::string&) {});
        foundation::MainLoop::main().reset(true);
        ReplyCheck::setExpiredLoginPrompt([](const std::weak_ptr<ui::ViewController>&, const ReplyOptions&) {});
        return true;
    }();
    (void)once;

    http::Response response;
    response.status = 200;
    response.contentType = "text/html";
    response.body.assign(reinterpret_cast<const char*>(data), size);
    NetError error;
    auto reply = HTTP::acceptReply(response, error);
    if (!reply) return 0;

    Json normal = JsonFormat::changeType(*reply);
    // Each accepted input starts from a user built from an empty object, so no earlier user
    // carries over.
    TempData::setuserdata(UserModel::modelWithDict(Json::object()));
    // handle gives back a callable, run here at once on the normalised reply.
    ReplyCheck::handle({}, [](const Json& r) { fillAll(foundation::member(r, "data")); })(normal);
    ReplyCheck::check(*reply, {});
    fillAll(normal);
    // The models also meet the values as they stood before changeType.
    fillAll(*reply);
    fillAll(foundation::member(normal, "data"));
    foundation::dumpJson(normal);
    foundation::MainLoop::main().reset(true);
    return 0;
}
