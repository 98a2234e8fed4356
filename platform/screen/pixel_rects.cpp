// Keeping the changed parts of the surface as a few rectangles, joined where that costs little.
#include "platform/screen/pixel_rects.h"

#include <algorithm>

#include "platform/screen/indexed_surface.h"

namespace {

// Joining two rectangles is worth it while their union holds at most this many
// pixels that neither holds: fewer, larger pieces cost less to hand on.
constexpr long JOIN_SLACK_PIXELS = 1024;

long areaOf(const PixelRect& r) {
    return static_cast<long>(r.width) * r.height;
}

bool holds(const PixelRect& outer, const PixelRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

PixelRect unionOf(const PixelRect& a, const PixelRect& b) {
    int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    int right = std::max(a.left + a.width, b.left + b.width), bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

// The pixels the union of two rectangles holds beyond their own (it may be negative where they overlap).
long joinWaste(const PixelRect& a, const PixelRect& b) {
    return areaOf(unionOf(a, b)) - areaOf(a) - areaOf(b);
}

void removeAt(PixelRects& set, int i) {
    set.rects[i] = set.rects[--set.count];
}

// Grows rectangle i over every other that it is now cheap to join, until none is.
void joinAround(PixelRects& set, int i) {
    for (int j = 0; j < set.count; ++j) {
        if (j == i || joinWaste(set.rects[i], set.rects[j]) > JOIN_SLACK_PIXELS) continue;
        set.rects[i] = unionOf(set.rects[i], set.rects[j]);
        removeAt(set, j);
        if (i == set.count) i = j;  // rectangle i moved into the place of j
        j = -1;
    }
}

// With one rectangle more than the set may hold: joins the two whose union
// holds the fewest pixels beyond their own.
void joinCheapestPair(std::array<PixelRect, MAX_PIXEL_RECTS + 1>& rects, PixelRects& set) {
    int bestI = 0, bestJ = 1;
    for (int i = 0; i < MAX_PIXEL_RECTS + 1; ++i) {
        for (int j = i + 1; j < MAX_PIXEL_RECTS + 1; ++j) {
            if (joinWaste(rects[i], rects[j]) < joinWaste(rects[bestI], rects[bestJ])) bestI = i, bestJ = j;
        }
    }
    rects[bestI] = unionOf(rects[bestI], rects[bestJ]);
    rects[bestJ] = rects[MAX_PIXEL_RECTS];
    std::copy(rects.begin(), rects.begin() + MAX_PIXEL_RECTS, set.rects.begin());
    joinAround(set, bestI);
}

void addRect(PixelRects& set, const PixelRect& r) {
    for (int i = 0; i < set.count; ++i) {
        if (holds(set.rects[i], r)) return;
    }
    for (int i = 0; i < set.count; ++i) {
        if (joinWaste(set.rects[i], r) > JOIN_SLACK_PIXELS) continue;
        set.rects[i] = unionOf(set.rects[i], r);
        joinAround(set, i);
        return;
    }
    if (set.count < MAX_PIXEL_RECTS) {
        set.rects[set.count++] = r;
        return;
    }
    std::array<PixelRect, MAX_PIXEL_RECTS + 1> rects{};
    std::copy(set.rects.begin(), set.rects.end(), rects.begin());
    rects[MAX_PIXEL_RECTS] = r;
    joinCheapestPair(rects, set);
}

}  // namespace

void pixelRectsAdd(PixelRects& set, int x1, int y1, int x2, int y2) {
    int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), SURFACE_WIDTH - 1);
    int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), SURFACE_HEIGHT - 1);
    if (left > right || top > bottom) return;
    addRect(set, {left, top, right - left + 1, bottom - top + 1});
}

void pixelRectsAddPixel(PixelRects& set, int x, int y) {
    for (int i = 0; i < set.count; ++i) {
        const PixelRect& r = set.rects[i];
        if (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height) return;
    }
    pixelRectsAdd(set, x, y, x, y);
}

void pixelRectsAddAll(PixelRects& set) {
    set.rects[0] = {0, 0, SURFACE_WIDTH, SURFACE_HEIGHT};
    set.count = 1;
}

bool pixelRectsHoldAll(const PixelRects& set) {
    return set.count == 1 && set.rects[0].width == SURFACE_WIDTH && set.rects[0].height == SURFACE_HEIGHT;
}
