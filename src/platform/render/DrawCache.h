#pragma once
// What the renderer would otherwise work out again on every frame: pictures scaled to the pixel
// size and grid phase they are drawn at, and the blurred masks of shadows. Each is bounded by the
// bytes it holds and drops its least recently used entries first; a scaled picture is held by a
// weak reference to its source, so it is dropped once the source goes and a new picture made at
// the same address never finds it. Entries are made from the same inputs by the same code, so a
// hit draws the same pixels. A picture's pixels are written before it is first drawn.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/ui/Image.h"

namespace render {

class DrawCache {
public:
    struct Key {
        const void* source = nullptr;  // the picture; null for a shadow
        std::vector<double> shape;  // every input the pixels depend on, exactly
        bool operator==(const Key& o) const { return source == o.source && shape == o.shape; }
    };

    explicit DrawCache(std::size_t limitBytes) : limit_(limitBytes), fixed_(limitBytes), largest_(limitBytes / 4) {}
    ~DrawCache();
    DrawCache(const DrawCache&) = delete;
    DrawCache& operator=(const DrawCache&) = delete;

    // The surface kept for key and made from this very picture (a new reference), or null.
    cairo_surface_t* find(const Key& key, const ui::ImagePtr& picture = {});
    // Keeps surface (takes a reference of its own) unless it alone would pass the largest entry
    // (a quarter of the limit, or a screen once fitted to one); drops entries whose picture has
    // gone, then the least recently used to stay within the limit.
    // `ahead`: made between frames for a frame still to come (the pictures under the launch cover):
    // kept only where it pushes out nothing the last frame drew nor another made ahead, and a
    // large one stays until a frame has drawn it (within the limit).
    void put(const Key& key, cairo_surface_t* surface, const ui::ImagePtr& picture = {}, bool ahead = false);
    // The surface kept for key and this picture, no longer kept (the caller's reference), when
    // nothing else holds it; else null.
    cairo_surface_t* take(const Key& key, const ui::ImagePtr& picture);
    // Whether a surface of `bytes` made ahead would be kept now.
    bool roomAhead(std::size_t bytes) const;
    // Whether key is kept for this very picture; neither a hit nor a miss, nothing moves.
    bool contains(const Key& key, const ui::ImagePtr& picture = {}) const;
    void clear();
    // A fixed limit; the largest entry is a quarter of it.
    void setLimit(std::size_t bytes);
    // A frame of a screen of `pixels` device pixels begins at `now` (the main loop's clock,
    // seconds). The cache is sized for it, so a screen's pictures fit at any scale: a limit of two
    // screens (never under the fixed one) and an entry as large as the screen (a picture filling
    // it, such as the launch cover's), a screen being `pixels` times `bytesPerPixel` (4 for
    // pictures, 1 for the shadows' alpha masks). An entry larger than a quarter of the screen goes once a
    // frame has not drawn it, or once it has not been drawn for a second: a screen gone by, such
    // as the cover, does not leave its largest pictures behind while they still live somewhere.
    // Smaller entries go only by the limit, so a still screen drawn again after a pause finds them.
    void beginScreen(std::size_t pixels, double now, std::size_t bytesPerPixel = 4);
    // Drops now the large entries the last frame did not draw, which the next frame would drop as
    // it begins: between frames, so the next one does not pay for giving their memory back.
    void dropUndrawnLarge();
    static constexpr double unusedFor = 1.0;

    // While held (a screen drawn a band of rows at a time), surfaces too large to keep are kept as
    // well, outside the limit, until the last hold ends: the next band finds them.
    // Between bands, those the last band did not use are dropped: the bands go down the screen.
    void hold();
    void release();
    void dropUnusedHeld();
    std::size_t heldBytes() const;
    struct Hold {
        explicit Hold(DrawCache& c) : cache(c) { cache.hold(); }
        ~Hold() { cache.release(); }
        void nextBand() { cache.dropUnusedHeld(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        DrawCache& cache;
    };

    std::size_t limit() const { return limit_; }
    std::size_t largestEntry() const { return largest_; }
    std::size_t bytes() const;
    std::size_t entries() const;
    std::size_t hits() const { return hits_; }
    std::size_t misses() const { return misses_; }

    // The renderer's two caches.
    static DrawCache& scaledPictures();
    static DrawCache& shadows();

private:
    struct Hash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        cairo_surface_t* surface;
        std::size_t bytes;
        std::weak_ptr<const ui::Image> picture;
        bool used = true;  // held: drawn since the last dropUnusedHeld
        double lastUsed = 0;  // the clock of the frame that last drew it
        std::uint64_t lastFrame = 0;
        bool ahead = false;  // made ahead, no frame has drawn it yet
    };
    void evict(std::list<Entry>::iterator it);
    void trim();
    void dropGone();
    std::size_t roomAheadLocked() const;

    mutable std::mutex mutex_;
    std::size_t limit_;
    std::size_t fixed_;    // the limit set by setLimit, the least a fitted one is
    std::size_t largest_;  // the largest surface kept within the limit
    std::size_t fittedBytes_ = 0;
    double now_ = 0;
    std::uint64_t frame_ = 0;
    std::size_t screenBytes_ = 0;  // the last screen's, for what counts as large
    std::size_t bytes_ = 0;
    std::size_t hits_ = 0, misses_ = 0;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, Hash> index_;
    int holds_ = 0;
    std::list<Entry> held_;  // too large for the limit, kept while held
    std::unordered_map<Key, std::list<Entry>::iterator, Hash> heldIndex_;
};

}  // namespace render
