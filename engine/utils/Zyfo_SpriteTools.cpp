/*
 * Turns a timeline clip into a sequence of pictures and offers a few display-list helpers.
 * createSecuence steps the outer clip, updateChildren moves the nested clips along with it, and
 * processBitmap draws the result and records where its origin lies. The labels read by parseLabel
 * decide whether a frame is drawn or an earlier entry is repeated. The records of nested clips are
 * static and shared by all calls, so one run must end before another begins.
 */
#include "engine/utils/Zyfo_SpriteTools.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/utils/Zyfo_NumberTools.h"
#include "engine/utils/Zyfo_SmartLabels.h"

// Null outside a run. updateChildren uses it without a check, so createSecuence has to make the
// list first.
std::unique_ptr<std::vector<std::shared_ptr<Zyfo_SpriteChildrenUpdateStruct>>> Zyfo_SpriteTools::_childrens;

namespace {

// A decimal integer text (optional sign, surrounding blanks allowed) as an int; any
// other text is 0, and values beyond the int range stop at its ends.
int toInteger(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) return 0;
    bool negative = false;
    if (text[b] == '+' || text[b] == '-') {
        negative = text[b] == '-';
        ++b;
    }
    if (b == e) return 0;
    // Summing in a double lets a text such as "9999999999" pass the int range without overflow;
    // toInt then stops it at INT_MAX. "-12" gives -12, and "3x" gives 0.
    double value = 0;
    for (size_t i = b; i < e; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
        value = value * 10 + (text[i] - '0');
    }
    return Zyfo_NumberTools::toInt(negative ? -value : value);
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The index runs one past the last character so that the tail is stored as well. "a:" gives
    // "a" and "", and an empty text gives one empty part, so parts[0] can be read without a check.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

std::shared_ptr<rt::Bitmap> Zyfo_SpriteTools::getBitmapFromDisplayObject(const std::shared_ptr<rt::DisplayObject>& object) {
    // Unlike processBitmap, a null object gives an empty bitmap without a log entry, and no margin
    // is added.
    if (!object) return std::make_shared<rt::Bitmap>();
    int w = std::max(1, Zyfo_NumberTools::toInt(object->width()));
    int h = std::max(1, Zyfo_NumberTools::toInt(object->height()));
    auto data = rt::BitmapData::create(w, h, true, 0);
    data->draw(*object);
    return std::make_shared<rt::Bitmap>(data);
}

std::shared_ptr<Zyfo_FrameBitmapData> Zyfo_SpriteTools::getBitmapFromSource(const std::shared_ptr<rt::DisplayObject>& object,
                                                                           std::optional<rt::Point> margin,
                                                                           bool transparent, uint32_t fill) {
    return processBitmap(object, margin, transparent, fill);
}

std::shared_ptr<Zyfo_FrameBitmapData> Zyfo_SpriteTools::processBitmap(const std::shared_ptr<rt::DisplayObject>& object,
                                                                     std::optional<rt::Point> margin, bool transparent,
                                                                     uint32_t fill) {
    rt::Point m = margin.value_or(rt::Point{3, 3});
    if (!object) {
        Zyfo_Console::getInstance()->addLog("Zyfo_SpriteTools::processBitmap", "NULL parameter!.",
                                            Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return nullptr;
    }
    // The bounds are in the object's own coordinates, before its scale, which is why they are
    // multiplied by sx and sy below.
    rt::Rectangle bounds = object->getBounds(object.get());
    double sx = object->scaleX(), sy = object->scaleY();
    // With bounds.x = -10, scale 2 and margin 3, ox is -23. Moving the drawing right by 23 puts
    // its left edge at pixel 3 and the object's origin at pixel 23.
    double ox = bounds.x * sx - m.x;
    double oy = bounds.y * sy - m.y;
    // A picture has at least one pixel per side, also for an empty object without margin.
    int w = std::max(1, Zyfo_NumberTools::toInt(object->width() + 2 * m.x));
    int h = std::max(1, Zyfo_NumberTools::toInt(object->height() + 2 * m.y));
    auto data = rt::BitmapData::create(w, h, transparent, fill);
    // The scale comes first because ox and oy are already in scaled units; the other order would
    // scale the margin as well.
    data->draw(*object, rt::Matrix::scaling(sx, sy).then(rt::Matrix::translation(-ox, -oy)), false);
    // The point stored with the picture is the place of the object's origin in it, so frames of
    // different sizes can be lined up.
    return std::make_shared<Zyfo_FrameBitmapData>(data, rt::Point{-ox, -oy});
}

Zyfo_SmartLabelStruct Zyfo_SpriteTools::parseLabel(const std::string& label) {
    Zyfo_SmartLabelStruct s;
    if (label.empty()) return s;
    // For "loopIn_1:3" the parts are "loopIn_1" and "3". That gives parameter 3, command
    // "loopIn_", id 1, start "loopIn_1" and end "loopOut_1".
    auto parts = split(label, Zyfo_SmartLabels::PARAMETER_SEPARATOR[0]);
    if (parts.size() > 1) s.setParameter(toInteger(parts[1]));
    auto pieces = split(parts[0], Zyfo_SmartLabels::COMMAND_SEPARATOR[0]);
    // A label without an underscore keeps an empty command, so createSecuence treats its frame as
    // an ordinary one.
    if (pieces.size() < 2) return s;
    s.setCommand(pieces[0] + Zyfo_SmartLabels::COMMAND_SEPARATOR);
    s.setId(toInteger(pieces[1]));
    s.setStart(s.command() + pieces[1]);
    if (s.command() == Zyfo_SmartLabels::LOOP_IN) {
        s.setEnd(Zyfo_SmartLabels::LOOP_OUT + pieces[1]);
    } else if (s.command() == Zyfo_SmartLabels::SKIP_IN) {
        s.setEnd(Zyfo_SmartLabels::SKIP_OUT + pieces[1]);
    } else if (s.command() == Zyfo_SmartLabels::REUSE_LOOP) {
        // Here the parameter names the loop to repeat, not the id: "reuseLoop_7:2" gets start
        // "loopIn_2" and end "loopOut_2".
        s.setStart(Zyfo_SmartLabels::LOOP_IN + std::to_string(s.parameter()));
        s.setEnd(Zyfo_SmartLabels::LOOP_OUT + std::to_string(s.parameter()));
    }
    return s;
}

void Zyfo_SpriteTools::updateChildren(const rt::DisplayObjectContainer& clip, int frame, uint32_t depth) {
    auto children = clip.children();
    for (auto& child : children) {
        auto nested = std::dynamic_pointer_cast<rt::MovieClip>(child);
        if (!nested) continue;
        // Clips are matched by identity. The record shares ownership of its clip, so a clip that
        // leaves the display list and comes back during the run finds its old record.
        auto it = std::find_if(_childrens->begin(), _childrens->end(),
                               [&](const auto& r) { return r->source() == nested; });
        if (it != _childrens->end())
            (*it)->gotoAndStop(frame);
        else
            _childrens->push_back(std::make_shared<Zyfo_SpriteChildrenUpdateStruct>(nested, frame));
        // Depth 0 handles the direct children only. The descent passes through timeline clips
        // alone, so a clip inside a plain sprite is not stepped.
        if (depth > 0) updateChildren(*nested, frame, depth - 1);
    }
}

void Zyfo_SpriteTools::clearChildren() {
    if (!_childrens) return;
    // destroy() rewinds each nested clip to frame 1 before the records are dropped.
    for (auto& r : *_childrens) r->destroy();
    _childrens.reset();
}

// Visits the timeline frames in order and renders each into the sequence. With labels
// on, the frame-label commands mark frames that are not rendered again:
//   loopIn_a:K ... loopOut_a   the block stands K more times after itself;
//   skipIn_a ... skipOut_a     the frames hold the picture of the frame before;
//   idem_x:p                   the picture of frame p;
//   reuseLoop_x:p              the block of loop p once more.
// Repeated entries are the same frame object as the rendered one.
std::shared_ptr<Zyfo_StructSecuence> Zyfo_SpriteTools::createSecuence(const std::shared_ptr<rt::MovieClip>& clip,
                                                                     uint32_t depth, bool useLabels) {
    clearChildren();
    _childrens = std::make_unique<std::vector<std::shared_ptr<Zyfo_SpriteChildrenUpdateStruct>>>();
    auto seq = std::make_shared<Zyfo_StructSecuence>();
    if (!clip) {
        clearChildren();
        return seq;
    }
    auto render = [&] { seq->addFrame(processBitmap(clip, std::nullopt)); };
    // Entries are addressed by timeline frame number, counted from 1. This works as long as entry
    // i stands for frame i, which is why the branches below advance t by as many frames as they
    // add entries.
    auto copy = [&](int64_t from, int64_t to) {
        for (int64_t i = from; i <= to; ++i) seq->addFrame(seq->getFrame(static_cast<int>(i)));
    };

    const int64_t total = clip->totalFrames();
    // The wide type keeps K * (E - S + 1) from overflowing an int when a long block is repeated
    // many times.
    int64_t t = 1, S = 0, E = 0, K = 0;
    bool skipping = false;
    while (t <= total) {
        int frame = static_cast<int>(t);
        // The outer clip moves first because its frame decides which children exist. The nested
        // clips follow, and only then may the frame be drawn.
        clip->gotoAndStop(frame);
        updateChildren(*clip, frame, depth);
        if (!useLabels) {
            render();
            ++t;
            continue;
        }
        std::string label = clip->currentLabel();
        Zyfo_SmartLabelStruct cmd = parseLabel(label);
        const std::string& c = cmd.command();
        if (c == Zyfo_SmartLabels::LOOP_IN) {
            S = t;
            K = cmd.parameter();
            // The count comes from the label and sets how many entries loopOut adds, so it is
            // limited here. A count of 0 leaves the block standing once.
            if (K < 0 || K > MAX_LOOP_REPEAT) {
                Zyfo_Console::getInstance()->addLog("Zyfo_SpriteTools::createSecuence",
                                                    "Loop count out of range, limited: " + label,
                                                    Zyfo_ConsoleMessageTypes::WARNING);
                K = std::clamp<int64_t>(K, 0, MAX_LOOP_REPEAT);
            }
            render();
            ++t;
        } else if (c == Zyfo_SmartLabels::LOOP_OUT) {
            E = t;
            render();
            for (int64_t k = 0; k < K; ++k) copy(S, E);
            // With loopIn_1:2 on frame 3 and loopOut_1 on frame 5, frames 3 to 5 are drawn and
            // copied twice, giving 11 entries. t becomes 5 + 2 * 3 + 1 = 12, past the frames the
            // copies stand for.
            t += K * (E - S + 1) + 1;
        } else if (c == Zyfo_SmartLabels::SKIP_IN) {
            S = t - 1;
            // A skip on frame 1 has no frame before it, so that frame is drawn and becomes the
            // picture to hold.
            if (S == 0) {
                S = 1;
                render();
            }
            skipping = true;
            ++t;
        } else if (c == Zyfo_SmartLabels::SKIP_OUT) {
            skipping = false;
            E = t - 1;
            // The held frames are added only here, when the block closes. With skipIn on frame 4
            // and skipOut on frame 8, S is 3 and E is 7, so five copies of entry 3 fill entries 4
            // to 8.
            for (int64_t i = S; i <= E; ++i) seq->addFrame(seq->getFrame(static_cast<int>(S)));
            ++t;
        } else if (c == Zyfo_SmartLabels::IDEM) {
            int64_t p = cmd.parameter();
            // A frame at or after the current one has no entry yet to repeat, so the current frame
            // is drawn instead.
            if (p < t)
                seq->addFrame(seq->getFrame(static_cast<int>(p)));
            else
                render();
            ++t;
        } else if (c == Zyfo_SmartLabels::REUSE_LOOP) {
            // Cleared so that bounds left by an earlier block are not taken for this one; if the
            // labels are not found, S < E fails and the frame is drawn.
            S = 0;
            E = 0;
            for (const auto& fl : clip->currentLabels()) {
                if (fl.frame >= t) continue;
                Zyfo_SmartLabelStruct other = parseLabel(fl.name);
                if (other.start() == cmd.start()) S = fl.frame;
                if (other.start() == cmd.end()) E = fl.frame;
            }
            if (S < E) {
                copy(S, E);
                // With loopIn_2 on frame 5, loopOut_2 on frame 8 and reuseLoop_1:2 on frame 20,
                // entries 5 to 8 are added again and t moves on to 24.
                t += (E - S) + 1;
            } else {
                render();
                ++t;
            }
        } else {
            if (!skipping) render();
            ++t;
        }
    }
    // Rewinds the nested clips and releases them. The outer clip itself stays at the last frame
    // visited.
    clearChildren();
    return seq;
}

void Zyfo_SpriteTools::deepSort(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (!container) return;
    int n = container->numChildren();
    for (int k = 0; k < n; ++k) {
        bool swapped = false;
        // A bubble sort of the direct children by y, the smallest at index 0 and so drawn furthest
        // back. The strict comparison keeps children with equal y in their order, and a pass
        // without a swap ends the sort early.
        for (int i = 0; i < n - 1 - k; ++i) {
            if (container->getChildAt(i)->y() > container->getChildAt(i + 1)->y()) {
                container->swapChildrenAt(i, i + 1);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

void Zyfo_SpriteTools::cleanChildsMovieclip(const std::shared_ptr<rt::DisplayObjectContainer>& clip) {
    if (!clip) return;
    int n = clip->numChildren();
    // Each removal shifts the rest down, so index 0 is always the next child. The count is read
    // beforehand because it shrinks as the loop runs.
    for (int i = 0; i < n; ++i) clip->removeChildAt(0);
}
