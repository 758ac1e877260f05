#include "platform/stage_frame.h"

#include <algorithm>

namespace rt {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// Clears r of the picture to black, to draw it again from there.
void clear(BitmapData& bmp, const PixelRect& r) {
    bmp.fillRect({double(r.x), double(r.y), double(r.w), double(r.h)}, kBlack);
}

// Two rectangles are drawn as one when that costs at most this many more pixels.
constexpr int64_t kMergeSlack = 32 * 32;

}  // namespace

void StageFrame::mergeRects(std::vector<PixelRect>& rects, size_t maxRects) {
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.empty(); }),
                rects.end());
    // Overlapping or nearly touching rectangles become one, until none is left to merge.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                PixelRect u = rects[i].united(rects[j]);
                if (rects[i].intersects(rects[j]) || u.area() <= rects[i].area() + rects[j].area() + kMergeSlack) {
                    rects[i] = u;
                    rects[j] = rects.back();
                    rects.pop_back();
                    merged = true;
                    --j;
                }
            }
    }
    while (rects.size() > std::max<size_t>(maxRects, 1)) {
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                int64_t grow = rects[i].united(rects[j]).area() - rects[i].area() - rects[j].area();
                if (grow < best) {
                    best = grow;
                    bi = i;
                    bj = j;
                }
            }
        rects[bi] = rects[bi].united(rects[bj]);
        rects[bj] = rects.back();
        rects.pop_back();
    }
}

// The old and new pixels of every step that appeared, went, changed, or was passed by
// another in the stacking order.
void StageFrame::changedArea() {
    area_.clear();
    if (last_.size() == next_.size()) {
        bool same = true;
        for (size_t i = 0; i < next_.size() && same; ++i)
            same = last_[i].key == next_[i].key && last_[i].state == next_[i].state && last_[i].rect == next_[i].rect;
        if (same) return;
    }
    lastIndex_.clear();
    for (size_t i = 0; i < last_.size(); ++i) lastIndex_.emplace(last_[i].key, uint32_t(i));
    matched_.assign(last_.size(), 0);
    int64_t highest = -1;  // the highest old place among the steps met so far, in the new order
    for (const auto& op : next_) {
        auto it = lastIndex_.find(op.key);
        if (it == lastIndex_.end() || matched_[it->second]) {
            area_.push_back(op.rect);
            continue;
        }
        const DrawOp& old = last_[it->second];
        matched_[it->second] = 1;
        bool reordered = int64_t(it->second) < highest;
        highest = std::max<int64_t>(highest, it->second);
        if (reordered || old.state != op.state || !(old.rect == op.rect)) {
            area_.push_back(old.rect);
            area_.push_back(op.rect);
        }
    }
    for (size_t i = 0; i < last_.size(); ++i)
        if (!matched_[i]) area_.push_back(last_[i].rect);
    mergeRects(area_, kMaxRects);
}

// Grows the changed area until every step marked whole that it touches lies inside one of
// its rectangles.
void StageFrame::holdWholeSteps() {
    for (bool grown = true; grown;) {
        grown = false;
        for (auto& r : area_)
            for (const auto& op : next_) {
                if (!op.whole || !op.rect.intersects(r)) continue;
                PixelRect u = r.united(op.rect);
                if (u == r) continue;
                r = u;
                grown = true;
            }
        if (grown) mergeRects(area_, kMaxRects);
    }
}

StageFrame::Drawn StageFrame::update(const Stage& stage) {
    int w = std::max(1, stage.stageWidth()), h = std::max(1, stage.stageHeight());
    if (!picture_ || picture_->width() != w || picture_->height() != h) {
        picture_ = BitmapData::create(w, h, false, kBlack);
        valid_ = false;
    }
    if (stage.scaleMode != scaleMode_ || stage.align != align_) {
        scaleMode_ = stage.scaleMode;
        align_ = stage.align;
        valid_ = false;
    }
    listDrawOps(stage, Matrix{}, w, h, true, next_);
    const PixelRect whole{0, 0, w, h};
    bool drawWhole = !valid_ || fullFrames_;
    if (!drawWhole) {
        changedArea();
        holdWholeSteps();
        int64_t changed = 0;
        for (const auto& r : area_) changed += r.area();
        drawWhole = changed > int64_t(kWholeShare * double(whole.area()));
    }
    last_.swap(next_);
    valid_ = true;
    if (drawWhole) {
        area_.assign(1, whole);
        clear(*picture_, whole);
        renderDisplayObject(stage, *picture_, Matrix{}, true, true);
        return lastDrawn_ = Drawn::WHOLE;
    }
    if (area_.empty()) return lastDrawn_ = Drawn::NOTHING;
    // One rectangle after the other, each from black: where two overlap, the later one
    // paints the shared pixels afresh.
    for (const auto& r : area_) {
        clear(*picture_, r);
        renderDisplayObject(stage, *picture_, Matrix{}, true, true, &r);
    }
    return lastDrawn_ = Drawn::PART;
}

}  // namespace rt
