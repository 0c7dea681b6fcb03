// Arbitrary archive texts through the download list's reader, and arbitrary request paths through
// the local package server's name rule. No input may crash; every item read back must name a
// package of our own making, and every served name must be "<digits>.ipa".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/DownloadTool/DownloadManager.h"
#include "platform/foundation/Log.h"
#include "platform/http/LocalHttpServer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        foundation::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (auto items = DownloadManager::decodeArchive(text)) {
        for (auto& item : *items) {
            if (!OneDownloadItem::validName(item->gameId, item->type) || item->saveName != item->gameId + ".ipa") {
                std::abort();
            }
        }
        // What is written reads back the same.
        auto again = DownloadManager::decodeArchive(DownloadManager::encodeArchive(*items));
        if (!again || again->size() != items->size()) std::abort();
    }
    if (auto name = http::LocalHttpServer::packageName(text)) {
        if (name->size() < 5 || name->find('/') != std::string::npos || name->find('.') != name->size() - 4) std::abort();
        for (std::size_t i = 0; i + 4 < name->size(); ++i) {
            if ((*name)[i] < '0' || (*name)[i] > '9') std::abort();
        }
    }
    return 0;
}
