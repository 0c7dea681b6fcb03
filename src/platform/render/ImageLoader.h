#pragma once
// Pictures by URL: a memory cache, a disk cache under Caches/images, one fetch per URL however many
// views wait for it, and a bound on fetches at once. Everything is called and answered on the main loop.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/ImageCodec.h"
#include "platform/ui/Image.h"

namespace render {

class ImageLoader {
public:
    // image is nullptr when the picture could not be fetched or decoded.
    using Done = std::function<void(ui::ImagePtr image)>;
    using Ticket = std::uint64_t;
    // Fetches the bytes of a URL and calls back on the main loop: ok and the body, or !ok.
    using Fetcher = std::function<void(const std::string& url, std::function<void(bool ok, std::string body)>)>;

    static ImageLoader& shared();

    // Serves from memory or disk at once (done is called before load returns, and 0 is returned);
    // otherwise fetches and returns a ticket for cancel().
    Ticket load(const std::string& url, Done done);
    // done is not called for a cancelled ticket.
    void cancel(Ticket ticket);

    // In memory, or on disk.
    bool isCached(const std::string& url) const;
    ui::ImagePtr memoryImage(const std::string& url) const;

    std::filesystem::path diskFolder() const;
    // Bytes of every file in the disk cache.
    std::uint64_t diskSize() const;
    // Empties the memory cache now and the disk cache on a worker; done runs on the main loop after.
    void clearDisk(std::function<void()> done = {});
    void clearMemory();

    void setMaxConcurrent(int n);
    int maxConcurrent() const { return maxConcurrent_; }
    int fetchesInFlight() const { return active_; }
    // Bytes of pictures kept that nothing else holds (those still held are found whatever the limit).
    void setMemoryLimit(std::size_t bytes);
    std::size_t memoryLimit() const { return memoryLimit_; }
    // Bytes of every picture of the cache in memory, those still shown counted: past it (two screens'
    // bytes at the decoding scale unless set) pictures kept for nothing else go, least recent first,
    // however few bytes they take. Shown pictures stay while something holds them.
    void setTotalLimit(std::size_t bytes);
    std::size_t totalLimit() const;
    // Bytes of the pictures of the cache in memory now, shown or kept.
    std::size_t memoryInUse() const;

    // Most bytes of one picture fetched (the setting picture_max_bytes, 8 MiB when unset): a reply
    // declaring or sending more ends there and fails like a missing picture.
    static std::size_t maxPictureBytes();
    // Most pixels of one picture decoded (the setting picture_max_pixels, 16 megapixels when unset,
    // above a phone camera's photo): a header declaring more fails like a missing picture, before
    // anything is decoded.
    static long long maxPicturePixels();
    // The most pixels each way a picture is kept at: the screen's, at the scale pictures are decoded
    // for and 2 at least (no picture is shown larger), so a small file declaring a huge picture costs no more than
    // the screen; a larger one is scaled down to fit as it is decoded.
    static FitBox maxPictureSize();

    // Tests swap the network for their own; an empty fetcher goes back to HttpClient.
    void setFetcher(Fetcher fetcher);
    // Forgets waiting work and the memory cache (tests; the disk is left alone).
    void reset();

    ~ImageLoader();

private:
    ImageLoader();
    struct Pending {
        std::vector<std::pair<Ticket, Done>> waiters;
        bool started = false;
    };
    void pump();
    void finish(const std::string& url, bool ok, const std::string& body);
    void remember(const std::string& url, const ui::ImagePtr& image);
    std::filesystem::path diskPath(const std::string& url) const;
    void defaultFetch(const std::string& url, std::function<void(bool, std::string)> done);

    Fetcher fetcher_;
    int maxConcurrent_ = 4;
    int active_ = 0;
    Ticket nextTicket_ = 1;
    std::uint64_t generation_ = 0;
    std::map<std::string, Pending> pending_;
    std::list<std::string> queue_;  // URLs not started yet, in order asked
    std::map<Ticket, std::string> tickets_;

    // Every picture is found again while anything holds it (a view showing it); of the rest, the
    // most recently used are kept up to the limit, so a list scrolled back finds its pictures but
    // the pictures of screens long gone (a launch advert) do not stay in memory.
    struct Entry {
        std::weak_ptr<ui::Image> image;
        std::optional<std::list<std::pair<std::string, ui::ImagePtr>>::iterator> kept;
    };
    void keep(const std::string& url, Entry& entry, ui::ImagePtr image) const;
    void trimKept() const;
    void trimToTotal() const;
    std::size_t totalLimit_ = 0;
    std::size_t memoryLimit_ = 4u << 20;
    mutable std::size_t memoryBytes_ = 0;                           // of the pictures kept
    mutable std::list<std::pair<std::string, ui::ImagePtr>> lru_;  // kept, front: most recent
    mutable std::map<std::string, Entry> memory_;
    int rememberedSinceSweep_ = 0;
    std::vector<std::thread> clearers_;
};

}  // namespace render
