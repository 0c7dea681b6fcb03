/*
 * Keeps finished surfaces in a list ordered by use, with a hash index of iterators into it, and a
 * second list of the same shape for oversized surfaces while a hold is active. A frame starts with
 * beginScreen, which advances the frame counter that later decides what counts as recently drawn;
 * drawing then calls find and, on a miss, put. Public methods that touch the lists take the one
 * mutex, and the private helpers expect it to be held already, since it is not recursive.
 */
#include "platform/render/DrawCache.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace render {

namespace {

// The stride counts row padding too: an ARGB32 surface of 100 by 50 is 400 * 50 = 20000 bytes.
std::size_t surfaceBytes(cairo_surface_t* s) {
    return std::size_t(cairo_image_surface_get_stride(s)) * std::size_t(cairo_image_surface_get_height(s));
}

}  // namespace

DrawCache::~DrawCache() { clear(); }

std::size_t DrawCache::Hash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.source);
    for (double d : k.shape) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        h ^= std::hash<std::uint64_t>()(bits) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    }
    return h;
}

namespace {

// Compares owners, not addresses. The weak reference keeps the control block alive, so a new
// picture at a reused address still has a different owner.
bool same(const std::weak_ptr<const ui::Image>& kept, const ui::ImagePtr& picture) {
    return !kept.owner_before(picture) && !picture.owner_before(kept);
}

}  // namespace

cairo_surface_t* DrawCache::find(const Key& key, const ui::ImagePtr& picture) {
    std::lock_guard lock(mutex_);
    auto it = index_.find(key);
    if (it != index_.end() && key.source && (it->second->picture.expired() || !same(it->second->picture, picture))) {
        evict(it->second);  // another picture now lives where that one did
        it = index_.end();
    }
    if (it == index_.end()) {
        auto h = heldIndex_.find(key);
        if (h != heldIndex_.end() && (!key.source || same(h->second->picture, picture))) {
            ++hits_;
            h->second->used = true;
            // The caller gets its own reference and must destroy it; the surface then survives an
            // eviction during drawing.
            return cairo_surface_reference(h->second->surface);
        }
        ++misses_;
        return nullptr;
    }
    ++hits_;
    it->second->ahead = false;
    // Splicing moves the node without invalidating the iterator stored in index_.
    order_.splice(order_.begin(), order_, it->second);
    it->second->lastUsed = now_;
    it->second->lastFrame = frame_;
    return cairo_surface_reference(it->second->surface);
}

bool DrawCache::contains(const Key& key, const ui::ImagePtr& picture) const {
    std::lock_guard lock(mutex_);
    auto it = index_.find(key);
    return it != index_.end() && (!key.source || (!it->second->picture.expired() && same(it->second->picture, picture)));
}

cairo_surface_t* DrawCache::take(const Key& key, const ui::ImagePtr& picture) {
    std::lock_guard lock(mutex_);
    auto it = index_.find(key);
    if (it == index_.end() || !same(it->second->picture, picture) ||
        cairo_surface_get_reference_count(it->second->surface) != 1)
        return nullptr;
    // The extra reference comes first: the count goes from 1 to 2, evict brings it back to 1, and
    // the surface lives on with the caller.
    cairo_surface_t* s = cairo_surface_reference(it->second->surface);
    evict(it->second);
    return s;
}

std::size_t DrawCache::roomAheadLocked() const {
    std::size_t room = limit_ > bytes_ ? limit_ - bytes_ : 0;
    for (const auto& e : order_) {
        // Shadows have no source and an empty weak reference, which always reads as expired, so
        // the source must be tested first.
        const bool gone = e.key.source && e.picture.expired();
        // With a limit of 100, 90 bytes kept and 30 of them undrawn by this frame, the room is 10
        // + 30 = 40.
        room += gone || (!e.ahead && e.lastFrame != frame_) ? e.bytes : 0;
    }
    return room;
}

bool DrawCache::roomAhead(std::size_t bytes) const {
    std::lock_guard lock(mutex_);
    return bytes <= largest_ && bytes <= roomAheadLocked();
}

void DrawCache::put(const Key& key, cairo_surface_t* surface, const ui::ImagePtr& picture, bool ahead) {
    std::lock_guard lock(mutex_);
    dropGone();
    std::size_t size = surfaceBytes(surface);
    if (key.source && !picture) return;
    if (size > largest_) {
        if (holds_ == 0 || ahead) return;
        if (auto h = heldIndex_.find(key); h != heldIndex_.end()) {
            cairo_surface_destroy(h->second->surface);
            held_.erase(h->second);
            heldIndex_.erase(h);
        }
        held_.push_front({key, cairo_surface_reference(surface), size, picture, true, now_, frame_});
        heldIndex_.emplace(key, held_.begin());
        return;
    }
    // The old entry must go first, as emplace would leave the index pointing at it.
    if (auto it = index_.find(key); it != index_.end()) evict(it->second);
    // Made ahead, it may take only the room of entries the last frame did not draw and that were
    // not made ahead themselves; where that is not enough it is not kept.
    auto spare = [this](const Entry& e) { return !e.ahead && e.lastFrame != frame_; };
    if (ahead && size > roomAheadLocked()) return;
    order_.push_front({key, cairo_surface_reference(surface), size, picture, true, now_, frame_, ahead});
    index_.emplace(key, order_.begin());
    bytes_ += size;
    if (!ahead) {
        // The new entry is at the front and no larger than largest_, which never exceeds limit_,
        // so trimming from the back stops before it.
        trim();
        return;
    }
    // Walks from the least recently used end. After an eviction `it` stays put and its new
    // predecessor is tried; an entry that may not go is stepped over.
    for (auto it = order_.end(); bytes_ > limit_ && it != order_.begin();) {
        auto prev = std::prev(it);
        if (spare(*prev)) evict(prev);
        else it = prev;
    }
}

void DrawCache::dropGone() {
    for (auto it = order_.begin(); it != order_.end();) {
        auto next = std::next(it);
        if (it->key.source && it->picture.expired()) evict(it);
        it = next;
    }
}

// The list node goes last, because its key, size and surface are read before that.
void DrawCache::evict(std::list<Entry>::iterator it) {
    index_.erase(it->key);
    bytes_ -= it->bytes;
    cairo_surface_destroy(it->surface);
    order_.erase(it);
}

void DrawCache::trim() {
    while (bytes_ > limit_ && !order_.empty()) evict(std::prev(order_.end()));
}

void DrawCache::clear() {
    std::lock_guard lock(mutex_);
    while (!order_.empty()) evict(order_.begin());
    for (auto& e : held_) cairo_surface_destroy(e.surface);
    held_.clear();
    heldIndex_.clear();
    hits_ = misses_ = 0;
}

void DrawCache::hold() {
    std::lock_guard lock(mutex_);
    ++holds_;
}

void DrawCache::release() {
    std::lock_guard lock(mutex_);
    // Nested holds only count down: from 2 to 1 keeps everything, from 1 to 0 frees the held
    // surfaces.
    if (holds_ > 0 && --holds_ > 0) return;
    for (auto& e : held_) cairo_surface_destroy(e.surface);
    held_.clear();
    heldIndex_.clear();
}

// Entries start as used, so one added in band 1 survives the call after it and goes after band 2
// unless that band found it.
void DrawCache::dropUnusedHeld() {
    std::lock_guard lock(mutex_);
    for (auto it = held_.begin(); it != held_.end();) {
        auto next = std::next(it);
        if (!it->used) {
            heldIndex_.erase(it->key);
            cairo_surface_destroy(it->surface);
            held_.erase(it);
        } else {
            it->used = false;
        }
        it = next;
    }
}

std::size_t DrawCache::heldBytes() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& e : held_) n += e.bytes;
    return n;
}

void DrawCache::setLimit(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    limit_ = fixed_ = bytes;
    largest_ = bytes / 4;
    // Forgetting the fitted size makes the next beginScreen fit again, even for the same screen.
    fittedBytes_ = 0;
    trim();
}

void DrawCache::beginScreen(std::size_t pixels, double now, std::size_t bytesPerPixel) {
    std::lock_guard lock(mutex_);
    now_ = now;
    ++frame_;
    const std::size_t screen = pixels * bytesPerPixel;
    const std::size_t large = screen / 4;
    screenBytes_ = screen;
    for (auto it = order_.begin(); it != order_.end();) {
        // The counter has already moved on: as frame 7 begins, a large entry last drawn in frame 6
        // passes the first test and one from frame 5 goes.
        auto next = std::next(it);
        if (it->bytes > large && !it->ahead && (it->lastFrame + 1 < frame_ || it->lastUsed < now - unusedFor))
            evict(it);
        it = next;
    }
    if (screen == fittedBytes_ || screen == 0) return;
    fittedBytes_ = screen;
    // For 1000 by 2000 pixels at 4 bytes, a screen is 8,000,000 bytes: the limit becomes at least
    // 16,000,000 and the largest entry at least 8,000,000.
    limit_ = std::max(fixed_, 2 * screen);
    largest_ = std::max(fixed_ / 4, screen);
    trim();
}

void DrawCache::dropUndrawnLarge() {
    std::lock_guard lock(mutex_);
    for (auto it = order_.begin(); it != order_.end();) {
        auto next = std::next(it);
        // Here the counter still names the last frame, so this matches what beginScreen tests
        // after its increment.
        if (it->bytes > screenBytes_ / 4 && !it->ahead && it->lastFrame < frame_) evict(it);
        it = next;
    }
}

std::size_t DrawCache::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

std::size_t DrawCache::entries() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    // Entries whose picture has gone are not counted, though bytes() includes them until they are
    // evicted.
    for (const auto& e : order_) n += !e.key.source || !e.picture.expired();
    return n;
}

// Until fitted to a screen (the renderer does so as it draws one), a few MiB; shadows' masks are
// small.
DrawCache& DrawCache::scaledPictures() {
    // Never deleted, so it remains usable while other static objects are destroyed at exit.
    static DrawCache* cache = new DrawCache(6u << 20);
    return *cache;
}

DrawCache& DrawCache::shadows() {
    static DrawCache* cache = new DrawCache(2u << 20);
    return *cache;
}

}  // namespace render
