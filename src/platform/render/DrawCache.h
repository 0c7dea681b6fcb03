#pragma once
// What the renderer would otherwise work out again on every frame: pictures scaled to the pixel
// size and grid phase they are drawn at, and the blurred masks of shadows. Each is bounded by the
// bytes it holds and drops its least recently used entries first; a scaled picture goes with its
// source. Entries are made from the same inputs by the same code, so a hit draws the same pixels.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace render {

class DrawCache {
public:
    struct Key {
        std::uint64_t source = 0;  // picture serial; 0 for a shadow
        std::vector<double> shape;  // every input the pixels depend on, exactly
        bool operator==(const Key& o) const { return source == o.source && shape == o.shape; }
    };

    explicit DrawCache(std::size_t limitBytes) : limit_(limitBytes) {}
    ~DrawCache();
    DrawCache(const DrawCache&) = delete;
    DrawCache& operator=(const DrawCache&) = delete;

    // The surface kept for key (a new reference), or null.
    cairo_surface_t* find(const Key& key);
    // Keeps surface (takes a reference of its own) unless it alone would fill a quarter of the
    // limit; evicts from the least recently used end to stay within the limit.
    void put(const Key& key, cairo_surface_t* surface);
    // Drops every entry made from this picture.
    void dropSource(std::uint64_t source);
    void clear();
    void setLimit(std::size_t bytes);

    std::size_t limit() const { return limit_; }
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
    };
    void evict(std::list<Entry>::iterator it);
    void trim();

    mutable std::mutex mutex_;
    std::size_t limit_;
    std::size_t bytes_ = 0;
    std::size_t hits_ = 0, misses_ = 0;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, Hash> index_;
    std::unordered_multimap<std::uint64_t, std::list<Entry>::iterator> bySource_;
};

}  // namespace render
