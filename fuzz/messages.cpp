// Arbitrary replies to the message screens' handlers on live screens (virtual clock, no server
// reachable): the message centre's interaction pages, the review result and the comment writer's
// modify reply. The first byte picks the handler (mod 4); the rest is the reply body as the
// transport would take it: these replies arrive as parsed, with their nulls.
#include "ScreenFuzz.h"
#include "community/MessageVC.h"
#include "community/MsgDetailVC.h"
#include "community/WriteCommentVC.h"
#include "net/HTTP.h"

namespace {

using namespace screenfuzz;

std::shared_ptr<ui::Window> centreWindow, detailWindow, writerWindow;
std::shared_ptr<MessageVC> centre;
std::shared_ptr<MsgDetailVC> detail;
std::shared_ptr<WriteCommentVC> writer;

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    goOffline("messages");
    centre = MessageVC::create();
    detail = std::make_shared<MsgDetailVC>();
    detail->setMsgType(2);
    writer = std::make_shared<WriteCommentVC>();
    writer->setCid("1");
    centreWindow = windowFor(centre);
    detailWindow = windowFor(detail);
    writerWindow = windowFor(writer);
    settleOpening();
}

std::optional<Json> parsedReply(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return std::nullopt;
    http::Response response;
    response.status = 200;
    response.contentType = "text/html";
    response.body = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    NetError error;
    return HTTP::acceptReply(response, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    auto reply = parsedReply(data, size);
    if (!reply) return 0;
    signIn();
    switch (data[0] % 4) {
        case 0:
            centre->to_comment();
            centre->interactionReply(*reply);
            break;
        case 1:
            // A page after the first.
            centre->interactionReply(*reply);
            centre->msgTable->reloadData();
            break;
        case 2: detail->checkStateReply(*reply); break;
        case 3: writer->modifyInfoReply(*reply); break;
    }
    readAndSettle({centreWindow, detailWindow, writerWindow});
    return 0;
}
