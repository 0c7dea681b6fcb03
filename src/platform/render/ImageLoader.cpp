/*
 * Answers a picture request from decoded pictures first, then from the bytes saved on disk, and
 * only then by queueing a fetch. load adds a waiter for the URL, pump starts queued URLs while
 * there is room, and finish decodes the body, stores it and answers the waiters. memory_ finds
 * pictures through weak references, while lru_ holds the strong ones. memoryBytes_ must equal the
 * pixel bytes in lru_, and an entry's kept iterator must be set exactly while its picture is in
 * that list. None of this state is locked, so fetch callbacks have to arrive on the main loop.
 */
#include "platform/render/ImageLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/http/HttpClient.h"
#include "platform/render/Assets.h"
#include "platform/render/ImageCodec.h"
#include "platform/ui/Screen.h"

namespace render {

namespace fs = std::filesystem;

namespace {
constexpr double fetchTimeout = 30;
// Real pictures (icons, banners, screenshots) are well under this.
constexpr std::size_t kDefaultMaxPictureBytes = 8u << 20;
// Screenshots and banners are a few megapixels, a photo from a phone's camera about twelve.
constexpr long long kDefaultMaxPicturePixels = 16LL << 20;

// A stable file name per URL.
std::string fileKey(const std::string& url) {
    // These constants decide the names of files already on disk, so changing one leaves the old
    // files unfound. The multiplication wraps modulo 2^64, which unsigned arithmetic allows.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : url) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // The longest name is 16 hex digits, a hyphen and a 20-digit length, 37 characters and the
    // terminator, so 40 is enough.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx-%zu", static_cast<unsigned long long>(h), url.size());
    return buf;
}

bool isWebUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
}  // namespace

ImageLoader& ImageLoader::shared() {
    static ImageLoader loader;
    return loader;
}

ImageLoader::ImageLoader() = default;

ImageLoader::~ImageLoader() {
    // Destroying a thread that is still joinable ends the program, hence the joins.
    for (auto& t : clearers_)
        if (t.joinable()) t.join();
}

fs::path ImageLoader::diskFolder() const { return foundation::Paths::caches() / "images"; }

fs::path ImageLoader::diskPath(const std::string& url) const { return diskFolder() / fileKey(url); }

ImageLoader::Ticket ImageLoader::load(const std::string& url, Done done) {
    if (auto img = memoryImage(url)) {
        if (done) done(img);
        return 0;
    }
    // Checked after memory, so any other string can still find a remembered picture but never
    // reaches the disk or the network.
    if (!isWebUrl(url)) {
        if (done) done(nullptr);
        return 0;
    }
    std::error_code ec;
    fs::path file = diskPath(url);
    if (fs::is_regular_file(file, ec)) {
        if (auto bytes = foundation::readFile(file)) {
            if (auto img = decodeImage(*bytes, 1, maxPicturePixels(), maxPictureSize())) {
                img->name = url;
                remember(url, img);
                if (done) done(img);
                return 0;
            }
        }
        fs::remove(file, ec);  // unreadable: fetch it again
    }
    Ticket t = nextTicket_++;
    tickets_[t] = url;
    // A URL already waiting or being fetched keeps its entry, so this request only joins the
    // waiters and the URL is queued once.
    auto [it, fresh] = pending_.try_emplace(url);
    it->second.waiters.emplace_back(t, std::move(done));
    if (fresh) queue_.push_back(url);
    pump();
    return t;
}

void ImageLoader::cancel(Ticket ticket) {
    auto t = tickets_.find(ticket);
    if (t == tickets_.end()) return;
    std::string url = t->second;
    tickets_.erase(t);
    auto p = pending_.find(url);
    if (p == pending_.end()) return;
    auto& w = p->second.waiters;
    std::erase_if(w, [&](auto& e) { return e.first == ticket; });
    // A started fetch is left running with its entry in place, even with no waiters: a later load
    // of the URL joins it, and the picture is still cached when it arrives.
    if (w.empty() && !p->second.started) {
        queue_.remove(url);
        pending_.erase(p);
    }
}

void ImageLoader::pump() {
    while (active_ < maxConcurrent_ && !queue_.empty()) {
        std::string url = queue_.front();
        queue_.pop_front();
        auto p = pending_.find(url);
        if (p == pending_.end()) continue;
        // Both marks are set before the fetcher is called, because a fetcher may call back at once
        // and the callback lowers active_.
        p->second.started = true;
        ++active_;
        std::uint64_t gen = generation_;
        auto callback = [this, url, gen](bool ok, std::string body) {
            // reset() has already put active_ at 0, so a late reply that went on would take it
            // below zero.
            if (gen != generation_) return;  // reset() since
            --active_;
            finish(url, ok, body);
            pump();
        };
        if (fetcher_) fetcher_(url, callback);
        else defaultFetch(url, callback);
    }
}

std::size_t ImageLoader::maxPictureBytes() {
    auto limit = foundation::integer(foundation::Settings::shared().all(), "picture_max_bytes");
    return limit > 0 ? static_cast<std::size_t>(limit) : kDefaultMaxPictureBytes;
}

long long ImageLoader::maxPicturePixels() {
    // Zero or a negative setting counts as unset and gives the default.
    auto limit = foundation::integer(foundation::Settings::shared().all(), "picture_max_pixels");
    return limit > 0 ? limit : kDefaultMaxPicturePixels;
}

FitBox ImageLoader::maxPictureSize() {
    // Never under scale 2: a picture made for the phone's screen (a 750-pixel banner) is drawn from its
    // own pixels on a screen of smaller scale too.
    const double scale = std::max(2.0, Assets::defaultScale());
    return {static_cast<int>(std::ceil(ui::Screen::width() * scale)),
            static_cast<int>(std::ceil(ui::Screen::height() * scale))};
}

void ImageLoader::defaultFetch(const std::string& url, std::function<void(bool, std::string)> done) {
    http::HttpClient::shared().get(
        url, {}, fetchTimeout, [done](const http::Response& r) { done(r.ok(), r.body); }, maxPictureBytes());
}

void ImageLoader::finish(const std::string& url, bool ok, const std::string& body) {
    ui::ImagePtr img;
    if (ok) img = decodeImage(body, 1, maxPicturePixels(), maxPictureSize());
    if (img) {
        img->name = url;
        remember(url, img);
        // The fetched bytes are saved, not the scaled picture, so a later load from disk decodes
        // them under the limits of that moment.
        if (!foundation::writeFileAtomically(diskPath(url), body))
            foundation::log("image cache: could not write to the disk cache");
    } else {
        foundation::logf("image load failed (%s)", ok ? "not a picture" : "fetch failed");
    }
    auto p = pending_.find(url);
    if (p == pending_.end()) return;
    // The waiters are moved out and the entry erased before any callback runs, so a callback may
    // load the same URL again without touching the list being walked. After a failure that starts
    // a new fetch.
    auto waiters = std::move(p->second.waiters);
    pending_.erase(p);
    for (auto& [ticket, done] : waiters) {
        tickets_.erase(ticket);
        if (done) done(img);
    }
}

void ImageLoader::keep(const std::string& url, Entry& entry, ui::ImagePtr image) const {
    if (entry.kept) {
        lru_.splice(lru_.begin(), lru_, *entry.kept);
        return;
    }
    const std::size_t bytes = image->pixels.size() * 4;
    // A picture over the whole limit is not kept, only found while something else holds it. At the
    // default 4 MiB (4194304 bytes), 750 x 1334 pixels take 4002000 bytes and fit.
    if (bytes > memoryLimit_) return;
    lru_.emplace_front(url, std::move(image));
    entry.kept = lru_.begin();
    memoryBytes_ += bytes;
    // The new picture is at the front and fits the limit by itself, so this trim drops only older
    // ones.
    trimKept();
}

void ImageLoader::trimKept() const {
    while (memoryBytes_ > memoryLimit_ && !lru_.empty()) {
        auto& [url, image] = lru_.back();
        memoryBytes_ -= image->pixels.size() * 4;
        if (auto it = memory_.find(url); it != memory_.end()) it->second.kept.reset();
        lru_.pop_back();
    }
}

void ImageLoader::remember(const std::string& url, const ui::ImagePtr& image) {
    auto [it, fresh] = memory_.try_emplace(url);
    Entry& entry = it->second;
    if (!fresh && entry.image.lock() != image) {
        // The old picture must leave the list first: keep() would see kept set and just move the
        // old one to the front.
        if (entry.kept) {
            memoryBytes_ -= (*entry.kept)->second->pixels.size() * 4;
            lru_.erase(*entry.kept);
            entry.kept.reset();
        }
    }
    entry.image = image;
    keep(url, entry, image);
    // The caller still holds the picture, so its use count is above 1 and this trim passes it
    // over.
    trimToTotal();
    // Entries of pictures that have gone are dropped when looked up; the rest now and then.
    if (++rememberedSinceSweep_ >= 256) {
        rememberedSinceSweep_ = 0;
        std::erase_if(memory_, [](const auto& e) { return !e.second.kept && e.second.image.expired(); });
    }
}

ui::ImagePtr ImageLoader::memoryImage(const std::string& url) const {
    auto it = memory_.find(url);
    if (it == memory_.end()) return nullptr;
    ui::ImagePtr image = it->second.image.lock();
    if (!image) {
        memory_.erase(it);
        return nullptr;
    }
    // A lookup counts as a use: it moves the picture to the front, or takes it back into the list
    // if it had been dropped while still held.
    keep(url, it->second, image);
    return image;
}

bool ImageLoader::isCached(const std::string& url) const {
    if (auto it = memory_.find(url); it != memory_.end() && !it->second.image.expired()) return true;
    std::error_code ec;
    // Only the file's presence is checked, so load can still find it undecodable and fetch again.
    return !url.empty() && fs::is_regular_file(diskPath(url), ec);
}

std::uint64_t ImageLoader::diskSize() const {
    std::uint64_t total = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(diskFolder(), ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code e2;
        if (it->is_regular_file(e2)) total += it->file_size(e2);
    }
    return total;
}

void ImageLoader::clearMemory() {
    memory_.clear();
    lru_.clear();
    memoryBytes_ = 0;
}

void ImageLoader::clearDisk(std::function<void()> done) {
    clearMemory();
    for (auto& t : clearers_)
        if (t.joinable()) t.join();
    clearers_.clear();
    auto& loop = foundation::MainLoop::main();
    loop.beginWork();
    fs::path folder = diskFolder();
    // The thread gets copies of the folder and of done and does not touch the loader's members. It
    // empties the folder but leaves the folder itself.
    clearers_.emplace_back([folder, done = std::move(done), &loop] {
        std::error_code ec;
        for (auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
        if (done) loop.post(done);
        loop.endWork();
    });
}

void ImageLoader::setMaxConcurrent(int n) {
    // At least one, or queued URLs would never start. Raising the bound starts waiting fetches
    // now; lowering it lets running ones finish.
    maxConcurrent_ = n < 1 ? 1 : n;
    pump();
}

void ImageLoader::setMemoryLimit(std::size_t bytes) {
    memoryLimit_ = bytes;
    trimKept();
}

void ImageLoader::setTotalLimit(std::size_t bytes) {
    totalLimit_ = bytes;
    trimToTotal();
}

std::size_t ImageLoader::totalLimit() const {
    if (totalLimit_) return totalLimit_;
    const FitBox screen = maxPictureSize();
    // Four bytes a pixel, two screens: 750 x 1334 gives 8004000 bytes.
    return std::size_t(screen.width) * std::size_t(screen.height) * 4 * 2;
}

std::size_t ImageLoader::memoryInUse() const {
    std::size_t total = 0;
    for (const auto& [url, entry] : memory_) {
        if (auto image = entry.image.lock()) total += image->pixels.size() * 4;
    }
    return total;
}

void ImageLoader::trimToTotal() const {
    std::size_t total = memoryInUse();
    const std::size_t limit = totalLimit();
    // Only pictures nothing else holds give memory back; the shown ones are passed over.
    for (auto it = lru_.end(); total > limit && it != lru_.begin();) {
        --it;
        // A count of 1 means lru_ is the only holder, so erasing really frees the pixels.
        if (it->second.use_count() > 1) continue;
        const std::size_t bytes = it->second->pixels.size() * 4;
        memoryBytes_ -= bytes;
        total -= bytes;
        if (auto m = memory_.find(it->first); m != memory_.end()) m->second.kept.reset();
        // erase returns the element after the erased one, and the step back at the top of the loop
        // then reaches the next older candidate's neighbour towards the front.
        it = lru_.erase(it);
    }
}

void ImageLoader::setFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }

void ImageLoader::reset() {
    ++generation_;
    pending_.clear();
    queue_.clear();
    tickets_.clear();
    active_ = 0;
    clearMemory();
    for (auto& t : clearers_)
        if (t.joinable()) t.join();
    clearers_.clear();
}

}  // namespace render
