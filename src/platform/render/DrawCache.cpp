#include "platform/render/DrawCache.h"

#include <cstring>
#include <functional>

#include "platform/ui/Image.h"

namespace render {

namespace {

std::size_t surfaceBytes(cairo_surface_t* s) {
    return std::size_t(cairo_image_surface_get_stride(s)) * std::size_t(cairo_image_surface_get_height(s));
}

}  // namespace

DrawCache::~DrawCache() { clear(); }

std::size_t DrawCache::Hash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.source);
    for (double d : k.shape) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        h ^= std::hash<std::uint64_t>()(bits) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    }
    return h;
}

cairo_surface_t* DrawCache::find(const Key& key) {
    std::lock_guard lock(mutex_);
    auto it = index_.find(key);
    if (it == index_.end()) {
        ++misses_;
        return nullptr;
    }
    ++hits_;
    order_.splice(order_.begin(), order_, it->second);
    return cairo_surface_reference(it->second->surface);
}

void DrawCache::put(const Key& key, cairo_surface_t* surface) {
    std::lock_guard lock(mutex_);
    std::size_t size = surfaceBytes(surface);
    if (size * 4 > limit_) return;
    if (auto it = index_.find(key); it != index_.end()) evict(it->second);
    order_.push_front({key, cairo_surface_reference(surface), size});
    index_.emplace(key, order_.begin());
    if (key.source) bySource_.emplace(key.source, order_.begin());
    bytes_ += size;
    trim();
}

void DrawCache::evict(std::list<Entry>::iterator it) {
    if (it->key.source) {
        auto [b, e] = bySource_.equal_range(it->key.source);
        for (auto s = b; s != e; ++s) {
            if (s->second == it) {
                bySource_.erase(s);
                break;
            }
        }
    }
    index_.erase(it->key);
    bytes_ -= it->bytes;
    cairo_surface_destroy(it->surface);
    order_.erase(it);
}

void DrawCache::trim() {
    while (bytes_ > limit_ && !order_.empty()) evict(std::prev(order_.end()));
}

void DrawCache::dropSource(std::uint64_t source) {
    std::lock_guard lock(mutex_);
    if (bySource_.empty()) return;
    for (auto s = bySource_.find(source); s != bySource_.end(); s = bySource_.find(source)) evict(s->second);
}

void DrawCache::clear() {
    std::lock_guard lock(mutex_);
    while (!order_.empty()) evict(order_.begin());
    hits_ = misses_ = 0;
}

void DrawCache::setLimit(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    limit_ = bytes;
    trim();
}

std::size_t DrawCache::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

std::size_t DrawCache::entries() const {
    std::lock_guard lock(mutex_);
    return order_.size();
}

// A screen's worth of scaled pictures at scale 2 is a few MiB; shadows' masks are small.
DrawCache& DrawCache::scaledPictures() {
    static DrawCache* cache = [] {
        auto* c = new DrawCache(6u << 20);
        ui::ImageStamp::onGone = [](std::uint64_t serial) { DrawCache::scaledPictures().dropSource(serial); };
        return c;
    }();
    return *cache;
}

DrawCache& DrawCache::shadows() {
    static DrawCache* cache = new DrawCache(2u << 20);
    return *cache;
}

}  // namespace render
