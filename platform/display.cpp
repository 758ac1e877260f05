/*
 * Keeps the tree of visible objects and carries events through it. Containers own their children
 * by shared pointer while a child's parent link is a plain pointer, so a change to the list has to
 * update both sides. The stage at the root turns injected pointer, key and text input into events,
 * searches the tree from front to back for the pointer's target and dispatches along the parent
 * chain. Listeners run inside these calls and may change the tree, which is why objects are held
 * alive and parent links are checked again after a dispatch.
 */
#include "platform/display.h"

#include <utility>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

#include "platform/keys.h"
#include "platform/library.h"
#include "platform/runtime.h"

namespace rt {

namespace {

constexpr double kPi = 3.14159265358979323846;

// cos and sin of an angle in degrees, exact on the quarter turns.
void cosSinDeg(double deg, double& c, double& s) {
    // Computed through radians, the cosine of 90 degrees is about 6e-17 instead of 0, and that
    // speck would leak into transformed boxes. normalizeDegrees() yields 180 and not -180, so four
    // cases cover the quarter turns.
    if (deg == 0) { c = 1; s = 0; return; }
    if (deg == 90) { c = 0; s = 1; return; }
    if (deg == 180) { c = -1; s = 0; return; }
    if (deg == -90) { c = 0; s = -1; return; }
    double r = deg * kPi / 180;
    c = std::cos(r);
    s = std::sin(r);
}

// Pictures are also made on worker threads (decoding), so the count is atomic.
uint64_t nextSerial() {
    static std::atomic<uint64_t> last{0};
    // The first serial is 1, so 0 is not handed out.
    return ++last;
}

// Brings an angle into the range above -180 up to and including 180: 270 becomes -90, 540 becomes
// 180 and -180 becomes 180.
double normalizeDegrees(double deg) {
    if (!std::isfinite(deg)) return 0;
    double r = std::fmod(deg, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    return r;
}

}  // namespace

// =======================================================================================
// DisplayObject

DisplayObject::DisplayObject() : serial_(nextSerial()) {}
DisplayObject::~DisplayObject() = default;

// Scale comes first, then rotation, then the move. With rotation 90 and scaleX 2 the matrix has a
// = 0 and b = 2: the local x axis points down at double length. Because the matrix is made from
// these numbers alone, a skew given to setMatrix() does not survive a later change of scale or
// rotation.
void DisplayObject::rebuildMatrix() {
    double c, s;
    cosSinDeg(rotation_, c, s);
    matrix_ = {c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x_, y_};
}

// Non-finite values are ignored: they would poison every matrix below the object.
void DisplayObject::setX(double v) {
    if (!std::isfinite(v)) return;
    x_ = v;
    // Only the translation is written, so a skew set through setMatrix() survives a move.
    matrix_.tx = v;
}
void DisplayObject::setY(double v) {
    if (!std::isfinite(v)) return;
    y_ = v;
    matrix_.ty = v;
}
void DisplayObject::setScaleX(double v) {
    if (!std::isfinite(v)) return;
    scaleX_ = v;
    rebuildMatrix();
}
void DisplayObject::setScaleY(double v) {
    if (!std::isfinite(v)) return;
    scaleY_ = v;
    rebuildMatrix();
}
void DisplayObject::setRotation(double degrees) {
    if (!std::isfinite(degrees)) return;
    rotation_ = normalizeDegrees(degrees);
    rebuildMatrix();
}

Matrix DisplayObject::matrix() const { return matrix_; }

// All or nothing: one non-finite value leaves the object as it was. The matrix is kept exactly as
// given, and the position, scale and rotation are read out of it.
void DisplayObject::setMatrix(const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        if (!std::isfinite(v)) return;
    matrix_ = m;
    x_ = m.tx;
    y_ = m.ty;
    scaleX_ = std::hypot(m.a, m.b);
    scaleY_ = std::hypot(m.c, m.d);
    // The angle is that of the transformed x axis. A horizontal flip {-1, 0, 0, 1} therefore reads
    // as rotation 180, and its negative determinant makes scaleY -1; rebuildMatrix() gives the
    // same matrix back from these numbers.
    rotation_ = (m.a == 0 && m.b == 0) ? 0 : normalizeDegrees(std::atan2(m.b, m.a) * 180 / kPi);
    if (m.a * m.d - m.b * m.c < 0) scaleY_ = -scaleY_;  // a mirror shows as a negative y scale
}

// Maps from this object's space to the space outside the root: the own matrix applies first, then
// each ancestor's, the root's included.
Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix_;
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->matrix_);
    return m;
}

// Goes up to the outermost space and down again through the inverse of the target's matrix, so the
// result has a meaning only when both objects hang under the same root.
Matrix DisplayObject::matrixTo(const DisplayObject* target) const {
    if (!target) return concatenatedMatrix();
    if (target == this) return {};
    return concatenatedMatrix().then(target->concatenatedMatrix().inverted());
}

// Null as long as the topmost ancestor is not a Stage, so it also tells whether the object is on
// the stage.
Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(root()); }

// An object without a parent is its own root.
DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

// Carries each piece of content through its full matrix before uniting the boxes. Uniting in local
// space and transforming the result once would give a looser box under rotation. Visibility is not
// looked at, so hidden children count too.
Rectangle DisplayObject::boundsThrough(const Matrix& m) const {
    Rectangle r;
    Rectangle own = contentBounds();
    if (!own.isEmpty()) r = m.transformRect(own);
    if (isContainer()) {
        for (const auto& child : static_cast<const DisplayObjectContainer*>(this)->children_)
            r = r.united(child->boundsThrough(child->matrix_.then(m)));
    }
    return r;
}

// A null target measures in the object's own space, before its own scale and rotation.
Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    return boundsThrough(targetSpace ? matrixTo(targetSpace) : Matrix{});
}

// Measured in the parent's space: the own scale and rotation count, the ancestors' do not.
double DisplayObject::width() const { return boundsThrough(matrix_).width; }
double DisplayObject::height() const { return boundsThrough(matrix_).height; }

void DisplayObject::setWidth(double w) {
    if (!std::isfinite(w) || w < 0) return;
    if (rotation_ == 0) {
        // Measured without the object's scale, so an object scaled to 0 can be given a width
        // again. The sign is kept so that a mirrored object stays mirrored: content 50 wide at
        // scaleX -2, set to 150, ends at scaleX -3.
        double local = boundsThrough(Matrix{}).width;
        if (local <= 0) return;
        setScaleX((scaleX_ < 0 ? -1 : 1) * w / local);
        return;
    }
    // Rotated: scale the local axis that lies closer to the parent's horizontal.
    double cur = width();
    // A rotated object is scaled by the ratio of wanted to current size, which a current size of 0
    // cannot give.
    if (cur <= 0) return;
    double c, sn;
    cosSinDeg(rotation_, c, sn);
    // At 90 degrees the local y axis lies along the parent's horizontal, so a new width changes
    // scaleY.
    if (std::abs(c) >= std::abs(sn)) setScaleX(scaleX_ * w / cur);
    else setScaleY(scaleY_ * w / cur);
}

void DisplayObject::setHeight(double h) {
    if (!std::isfinite(h) || h < 0) return;
    if (rotation_ == 0) {
        // The unscaled height, for the same reasons as in setWidth(): a scale of 0 can be undone
        // and a mirror keeps its sign.
        double local = boundsThrough(Matrix{}).height;
        if (local <= 0) return;
        setScaleY((scaleY_ < 0 ? -1 : 1) * h / local);
        return;
    }
    // Rotated: scale the local axis that lies closer to the parent's vertical.
    double cur = height();
    if (cur <= 0) return;
    double c, sn;
    cosSinDeg(rotation_, c, sn);
    // The mirror image of setWidth(): at 90 degrees the local x axis stands upright, so a new
    // height changes scaleX.
    if (std::abs(c) >= std::abs(sn)) setScaleY(scaleY_ * h / cur);
    else setScaleX(scaleX_ * h / cur);
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().transformPoint(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().transformPoint(p); }

// The plain answer is the content's box; a class with a finer shape overrides it, as Bitmap does
// to look at its pixels.
bool DisplayObject::hitContent(Point local) const { return contentBounds().contains(local.x, local.y); }

// Takes a point in this object's own space and moves it into each child's space on the way down.
// Invisible children are skipped, but the visibility of the object asked is left to the caller.
bool DisplayObject::hitSubtree(Point local) const {
    if (hitContent(local)) return true;
    if (!isContainer()) return false;
    for (const auto& child : static_cast<const DisplayObjectContainer*>(this)->children_)
        if (child->visible_ && child->hitSubtree(child->matrix_.inverted().transformPoint(local))) return true;
    return false;
}

// Without shapeFlag the test is against the upright box in global space, so the empty corners
// around a rotated object count as hits. With it, the content of the object and its visible
// descendants is asked.
bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag) return boundsThrough(concatenatedMatrix()).contains(stageX, stageY);
    return hitSubtree(globalToLocal({stageX, stageY}));
}

// Off the stage there is no pointer to ask, and the answer is 0.
double DisplayObject::mouseX() const {
    Stage* s = stage();
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).x : 0;
}
double DisplayObject::mouseY() const {
    Stage* s = stage();
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).y : 0;
}

void DisplayObject::setParentInternal(DisplayObjectContainer* p) { parent_ = p; }

void DisplayObject::notifyStage(bool added) {
    // A listener may drop the last reference to this object while it is still being worked on.
    auto keepAlive = weak_from_this().lock();
    Event e(added ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE);
    dispatchEvent(e);
    if (!isContainer()) return;
    auto children = static_cast<DisplayObjectContainer*>(this)->children_;  // listeners may change the list
    for (const auto& child : children) child->notifyStage(added);
}

// Runs three passes: down from the root to the parent, the target itself, then back up from the
// parent if the event bubbles. A stop takes effect between objects. The answer is false when a
// listener prevented the default action, which injectTextInput() uses to refuse typed text.
bool DisplayObject::dispatchEvent(Event& e) {
    // The path is fixed when the dispatch starts: listeners that re-parent objects do not
    // change who hears this event.
    std::vector<DisplayObject*> chain;
    std::vector<std::shared_ptr<Object>> keepAlive;
    // The chain holds plain pointers, so the target and each ancestor are kept alive until the
    // dispatch ends. An object not owned by a shared_ptr gives null here and has to outlive the
    // call by other means.
    keepAlive.push_back(weak_from_this().lock());
    for (DisplayObjectContainer* p = parent_; p; p = p->parent_) {
        chain.push_back(p);
        keepAlive.push_back(p->weak_from_this().lock());
    }
    e.resetPropagation();
    e.setTarget(this);
    auto* mouse = dynamic_cast<MouseEvent*>(&e);
    auto visit = [&](DisplayObject* o, Event::Phase phase, bool capture) {
        e.setPhase(phase);
        e.setCurrentTarget(o);
        if (mouse) {
            // The local position depends on the object being visited, so it is worked out again
            // for each one from the unchanged stage position.
            Point local = o->globalToLocal({mouse->stageX, mouse->stageY});
            mouse->localX = local.x;
            mouse->localY = local.y;
        }
        o->invokeListeners(e, capture);
    };
    // The chain was gathered from the parent outwards; walking it backwards starts at the root.
    for (auto it = chain.rbegin(); it != chain.rend() && !e.isPropagationStopped(); ++it)
        visit(*it, Event::CAPTURING_PHASE, true);
    if (!e.isPropagationStopped()) visit(this, Event::AT_TARGET, false);
    if (e.bubbles())
        for (auto it = chain.begin(); it != chain.end() && !e.isPropagationStopped(); ++it)
            visit(*it, Event::BUBBLING_PHASE, false);
    // The event object outlives the dispatch in the caller's hands. The target stays readable,
    // while the phase and the current target no longer apply.
    e.setPhase(Event::NONE);
    e.setCurrentTarget(nullptr);
    return !e.isDefaultPrevented();
}

// =======================================================================================
// DisplayObjectContainer

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children held elsewhere outlive the container, and their plain parent pointer would dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

void DisplayObjectContainer::setParentInternal(DisplayObjectContainer* p) { DisplayObject::setParentInternal(p); }

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    if (child && child->parent_ == this) {
        // Adding a child that is already here brings it to the front and sends no events.
        setChildIndex(child.get(), numChildren() - 1);
        return child;
    }
    return addChildAt(std::move(child), numChildren());
}

// Refusals come first and change nothing, answering null. After that the child leaves its old
// parent, is linked in here, and only then are listeners told. The by-value pointer keeps the
// child alive throughout.
DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) {
        trace("DisplayObjectContainer::addChild: the child is null");
        return nullptr;
    }
    // Making an object a child of itself or of its own descendant would close a ring, and the
    // loops that climb parent links would not end.
    for (const DisplayObject* p = this; p; p = p->parent_) {
        if (p == child.get()) {
            trace(p == this ? "DisplayObjectContainer::addChild: an object cannot be its own child"
                            : "DisplayObjectContainer::addChild: an object cannot be a child of its own descendant");
            return nullptr;
        }
    }
    // For a child that is already here the index names an existing place, 0 to n - 1. A newcomer,
    // checked further down, may also use n to go on top.
    if (child->parent_ == this) {
        if (index < 0 || index >= numChildren()) {
            trace("DisplayObjectContainer::addChildAt: index " + std::to_string(index) + " out of range");
            return nullptr;
        }
        setChildIndex(child.get(), index);
        return child;
    }
    if (index < 0 || index > numChildren()) {
        trace("DisplayObjectContainer::addChildAt: index " + std::to_string(index) + " out of range");
        return nullptr;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    if (child->parent_) {
        // A REMOVED listener put it somewhere else again: take it from there quietly.
        auto& sib = child->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), child), sib.end());
        child->setParentInternal(nullptr);
    }
    // Listeners called by the removal may have shortened this container since the range check.
    index = std::min(index, numChildren());
    // The list entry and the parent link are both set before ADDED is sent, because the dispatch
    // finds its path through the parent link.
    children_.insert(children_.begin() + index, child);
    child->setParentInternal(this);
    touchContent();
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // An ADDED listener may have moved the child on already, and then the stage news is not for
    // this place to tell.
    if (child->parent_ == this && stage()) child->notifyStage(true);
    return child;
}

// Asking for something that is not a child answers null without a trace line.
DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(i);
}

// The events go out while the child is still linked in, so REMOVED bubbles through this container
// and listeners can still reach the stage.
DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        trace("DisplayObjectContainer::removeChildAt: index " + std::to_string(index) + " out of range");
        return nullptr;
    }
    // This copy keeps the child alive once it has left the list, and is what the caller gets back.
    DisplayObjectPtr child = children_[index];
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (child->parent_ == this && stage()) child->notifyStage(false);
    if (child->parent_ != this) return child;  // a listener moved it already
    // Erased by value and not by index, since listeners may have shifted the positions.
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    child->setParentInternal(nullptr);
    touchContent();
    return child;
}

void DisplayObjectContainer::removeChildren() {
    // Listeners may change the list during the loop, so it runs over a copy and skips children
    // that have gone elsewhere meanwhile.
    auto snapshot = children_;
    for (const auto& c : snapshot)
        if (c->parent_ == this) removeChild(c.get());
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

// The parent link settles the case of a stranger without a search.
int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    if (!child || child->parent_ != this) return -1;
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

// The index is the place the child has afterwards: moving A to 2 in A B C D takes A out first and
// gives B C A D.
bool DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) {
        trace("DisplayObjectContainer::setChildIndex: not a child of this container");
        return false;
    }
    if (index < 0 || index >= numChildren()) {
        trace("DisplayObjectContainer::setChildIndex: index " + std::to_string(index) + " out of range");
        return false;
    }
    if (from == index) return true;
    // Holds the child while it is in no list between the erase and the insert.
    DisplayObjectPtr c = children_[from];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, c);
    touchContent();
    return true;
}

bool DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) {
        trace("DisplayObjectContainer::swapChildren: not a child of this container");
        return false;
    }
    return swapChildrenAt(ia, ib);
}

bool DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) {
        trace("DisplayObjectContainer::swapChildrenAt: index out of range");
        return false;
    }
    std::swap(children_[a], children_[b]);
    touchContent();
    return true;
}

// Looks at direct children only; of several with the same name, the one furthest back wins.
DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

// An object contains itself; null is contained nowhere.
bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    for (const DisplayObject* p = obj; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// =======================================================================================
// Graphics

namespace {
Graphics::Command opCommand(Graphics::Command::Op op) {
    Graphics::Command c;
    c.op = op;
    return c;
}
}  // namespace

// Each method that alters the command list ends with this call, and a new one must do the same, or
// the owning object would not learn that its content changed.
void Graphics::changed() {
    if (owner_) owner_->touchContent();
}

void Graphics::clear() {
    commands_.clear();
    changed();
}

// Nothing is drawn here: commands are recorded, and bounds() and hitTest() replay the list. The
// top byte of the colour is cut off, since alpha travels separately: 0xFF336699 is kept as
// 0x336699.
void Graphics::beginFill(uint32_t rgb, double alpha) {
    Command c = opCommand(Command::BEGIN_FILL);
    c.color = rgb & 0xFFFFFF;
    c.alpha = alpha;
    commands_.push_back(std::move(c));
    changed();
}

void Graphics::beginLinearGradientFill(std::vector<GradientStop> stops, double x0, double y0, double x1, double y1) {
    Command c = opCommand(Command::BEGIN_GRADIENT);
    // The four values are the start and the end point of the gradient, in that order.
    c.v[0] = x0;
    c.v[1] = y0;
    c.v[2] = x1;
    c.v[3] = y1;
    c.stops = std::move(stops);
    commands_.push_back(std::move(c));
    changed();
}

void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha) {
    Command c = opCommand(Command::LINE_STYLE);
    // NaN, infinite and negative widths become 0, which hitTest() takes as no line.
    c.v[0] = std::isfinite(thickness) && thickness > 0 ? thickness : 0;
    c.color = rgb & 0xFFFFFF;
    c.alpha = alpha;
    commands_.push_back(std::move(c));
    changed();
}

void Graphics::endFill() {
    commands_.push_back(opCommand(Command::END_FILL));
    changed();
}

namespace {
// The values land in v in the order given, and the readers of each command rely on that order. The
// list must not be longer than v.
Graphics::Command cmd(Graphics::Command::Op op, std::initializer_list<double> v) {
    Graphics::Command c = opCommand(op);
    int i = 0;
    for (double d : v) c.v[i++] = d;
    return c;
}
}  // namespace

void Graphics::moveTo(double x, double y) {
    commands_.push_back(cmd(Command::MOVE_TO, {x, y}));
    changed();
}
void Graphics::lineTo(double x, double y) {
    commands_.push_back(cmd(Command::LINE_TO, {x, y}));
    changed();
}
// The control point comes first, the end point second; bounds() and hitTest() read them from v in
// that order.
void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    commands_.push_back(cmd(Command::CURVE_TO, {cx, cy, ax, ay}));
    changed();
}
void Graphics::drawRect(double x, double y, double w, double h) {
    commands_.push_back(cmd(Command::RECT, {x, y, w, h}));
    changed();
}
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    commands_.push_back(cmd(Command::ROUND_RECT, {x, y, w, h, ew, eh}));
    changed();
}
void Graphics::drawCircle(double x, double y, double r) {
    // A negative radius is stored as positive, because insideEllipse() treats a radius of 0 or
    // less as empty.
    commands_.push_back(cmd(Command::CIRCLE, {x, y, std::abs(r)}));
    changed();
}
void Graphics::drawEllipse(double x, double y, double w, double h) {
    commands_.push_back(cmd(Command::ELLIPSE, {x, y, w, h}));
    changed();
}

// Replays the commands while following the pen and the line width, and widens a box around what
// each one covers. A line width applies to the commands after it, and a moveTo with nothing drawn
// after it adds nothing.
Rectangle Graphics::bounds() const {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    double half = 0;  // half the current line thickness
    // The corners may come in either order, as with a negative width, so they are sorted before
    // the padding pushes them outwards. The first box is taken as it is; growing from zeros would
    // pull the origin into every result.
    auto add = [&](double x0, double y0, double x1, double y1, double pad) {
        if (x1 < x0) std::swap(x0, x1);
        if (y1 < y0) std::swap(y0, y1);
        x0 -= pad; y0 -= pad; x1 += pad; y1 += pad;
        if (!any) {
            l = x0; t = y0; r = x1; b = y1;
            any = true;
        } else {
            l = std::min(l, x0); t = std::min(t, y0);
            r = std::max(r, x1); b = std::max(b, y1);
        }
    };
    double penX = 0, penY = 0;
    for (const auto& c : commands_) {
        switch (c.op) {
            case Command::LINE_STYLE: half = c.v[0] / 2; break;
            case Command::MOVE_TO: penX = c.v[0]; penY = c.v[1]; break;
            case Command::LINE_TO:
                add(penX, penY, c.v[0], c.v[1], half);
                penX = c.v[0]; penY = c.v[1];
                break;
            case Command::CURVE_TO: {
                // The curve's extremes: the ends, and on each axis the point where the
                // derivative of the quadratic is zero.
                double x0 = penX, y0 = penY, cx = c.v[0], cy = c.v[1], x2 = c.v[2], y2 = c.v[3];
                add(x0, y0, x2, y2, half);
                auto extreme = [&](double p0, double p1, double p2, double& out) {
                    // For 0, 10, 0 the denominator is -20 and tt is 0.5, which gives an extreme of
                    // 5: the curve reaches half way to its control point. A denominator of 0 means
                    // the coordinate changes evenly and has no turning point.
                    double den = p0 - 2 * p1 + p2;
                    if (den == 0) return false;
                    double tt = (p0 - p1) / den;
                    // The turning point lies outside the drawn piece, so the ends already added
                    // are the extremes.
                    if (tt <= 0 || tt >= 1) return false;
                    out = (1 - tt) * (1 - tt) * p0 + 2 * (1 - tt) * tt * p1 + tt * tt * p2;
                    return true;
                };
                double ex;
                // The extreme concerns one axis; the other coordinate is that of an end already in
                // the box, so it widens nothing.
                if (extreme(x0, cx, x2, ex)) add(ex, y0, ex, y0, half);
                if (extreme(y0, cy, y2, ex)) add(x0, ex, x0, ex, half);
                penX = x2; penY = y2;
                break;
            }
            case Command::RECT:
            case Command::ROUND_RECT:
            case Command::ELLIPSE:
                // A negative width or height is fine here, since add() sorts the corners.
                add(c.v[0], c.v[1], c.v[0] + c.v[2], c.v[1] + c.v[3], half);
                break;
            case Command::CIRCLE:
                add(c.v[0] - c.v[2], c.v[1] - c.v[2], c.v[0] + c.v[2], c.v[1] + c.v[2], half);
                break;
            default: break;
        }
    }
    if (!any) return {};
    return {l, t, r - l, b - t};
}

namespace {

// Projects p on the line through a and b and holds the result between the two ends. On the segment
// (0, 0) to (10, 0) the point (5, 3) is 3 away; for (13, 4) the end is nearest, at distance 5. A
// segment without length counts as a point.
double segmentDistance(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Even-odd test against closed polygons.
bool insidePolygons(Point p, const std::vector<std::vector<Point>>& polys) {
    // One flag is shared by the polygons, so one drawn inside another cuts a hole into it.
    bool in = false;
    for (const auto& poly : polys) {
        size_t n = poly.size();
        if (n < 3) continue;
        // j trails i and starts at the last point, so the edge that closes the polygon is
        // included.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point &a = poly[i], &b = poly[j];
            // Counts the edges crossed by a ray to the right of p. One side of each y comparison
            // is strict, so a corner shared by two edges is not counted twice by a ray passing
            // through it, and a level edge is skipped, which keeps the divisor from being 0. For
            // (5, 5) in a square from 0 to 10 only the right edge counts: one flip, inside.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
    }
    return in;
}

bool insideEllipse(Point p, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return false;
    double dx = (p.x - cx) / rx, dy = (p.y - cy) / ry;
    // Points exactly on the outline count as inside.
    return dx * dx + dy * dy <= 1;
}

bool insideRoundRect(Point p, double x, double y, double w, double h, double ew, double eh) {
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    if (p.x < x || p.y < y || p.x > x + w || p.y > y + h) return false;
    if (eh <= 0) eh = ew;  // one ellipse size given: round corners
    // ew and eh are the full width and height of the corner ellipse, so the radii are half of
    // them, and at most half of the sides.
    double rx = std::min(std::abs(ew) / 2, w / 2), ry = std::min(std::abs(eh) / 2, h / 2);
    // No rounding left: the box test above has settled it. Plain rectangles come in with sizes of
    // 0 and end here.
    if (rx <= 0 || ry <= 0) return true;
    // Only the corner squares need the ellipse test.
    double cx = p.x < x + rx ? x + rx : (p.x > x + w - rx ? x + w - rx : p.x);
    double cy = p.y < y + ry ? y + ry : (p.y > y + h - ry ? y + h - ry : p.y);
    // A point level with the straight part of a side is inside. For a 100x50 box with corners of
    // 20 the radii are 10: (3, 25) passes here, while (1, 1) is measured from the centre (10, 10),
    // gives 0.81 + 0.81 = 1.62 and is outside.
    if (cx == p.x || cy == p.y) return true;
    return insideEllipse(p, cx, cy, rx, ry);
}

}  // namespace

// Replays the commands and answers true at the first hit. Rectangles, circles and ellipses are
// tested as they come; lines and curves are tested for their stroke at once and gathered in path
// for their fill, which is judged when it ends.
bool Graphics::hitTest(Point p) const {
    bool filling = false;
    double half = 0;
    std::vector<std::vector<Point>> path;  // the subpaths of the current fill
    // The path is emptied even when nothing is being filled, so lines drawn before a beginFill do
    // not become part of the fill.
    auto closeFill = [&]() {
        bool hit = filling && insidePolygons(p, path);
        path.clear();
        return hit;
    };
    auto pathPoint = [&](Point q) {
        // A line without a moveTo before it starts at the origin.
        if (path.empty()) path.push_back({{0, 0}});
        path.back().push_back(q);
    };
    auto lastPoint = [&]() { return path.empty() || path.back().empty() ? Point{0, 0} : path.back().back(); };
    // Whether p lies on a stroke of half width around the outline of a shape whose
    // inside test is given for a grown and a shrunk version.
    auto onStroke = [&](auto insideGrown, auto insideShrunk) { return half > 0 && insideGrown() && !insideShrunk(); };

    for (const auto& c : commands_) {
        switch (c.op) {
            case Command::BEGIN_FILL:
            case Command::BEGIN_GRADIENT:
                // A new fill ends the one before it, so that one has to be judged first.
                if (closeFill()) return true;
                filling = true;
                break;
            case Command::END_FILL:
                if (closeFill()) return true;
                filling = false;
                break;
            case Command::LINE_STYLE: half = c.v[0] / 2; break;
            // Starts a new subpath. The subpaths of one fill are tested together, which is how a
            // hole is made.
            case Command::MOVE_TO: path.push_back({{c.v[0], c.v[1]}}); break;
            case Command::LINE_TO: {
                Point a = lastPoint(), b{c.v[0], c.v[1]};
                if (half > 0 && segmentDistance(p, a, b) <= half) return true;
                pathPoint(b);
                break;
            }
            case Command::CURVE_TO: {
                Point a = lastPoint();
                // The curve is followed in 12 straight pieces. Its start was copied before the
                // loop because lastPoint() moves along with each piece added.
                for (int i = 1; i <= 12; ++i) {
                    double t = i / 12.0, u = 1 - t;
                    Point b{u * u * a.x + 2 * u * t * c.v[0] + t * t * c.v[2], u * u * a.y + 2 * u * t * c.v[1] + t * t * c.v[3]};
                    if (half > 0 && segmentDistance(p, lastPoint(), b) <= half) return true;
                    pathPoint(b);
                }
                break;
            }
            case Command::RECT:
            case Command::ROUND_RECT: {
                double x = c.v[0], y = c.v[1], w = c.v[2], h = c.v[3];
                double ew = c.op == Command::ROUND_RECT ? c.v[4] : 0, eh = c.op == Command::ROUND_RECT ? c.v[5] : 0;
                if (w < 0) { x += w; w = -w; }
                if (h < 0) { y += h; h = -h; }
                if (filling && insideRoundRect(p, x, y, w, h, ew, eh)) return true;
                // The stroke is the ring between the shape grown and the shape shrunk by half the
                // line width: a box from 0 to 100 with a line of 4 has its ring from -2 to 2 and
                // from 98 to 102 across. When the box is no wider than the line the shrunk shape
                // is gone, and the whole grown box is stroke.
                if (onStroke([&] { return insideRoundRect(p, x - half, y - half, w + 2 * half, h + 2 * half, ew + 2 * half, eh + 2 * half); },
                             [&] { return w > 2 * half && h > 2 * half &&
                                          insideRoundRect(p, x + half, y + half, w - 2 * half, h - 2 * half,
                                                          std::max(0.0, ew - 2 * half), std::max(0.0, eh - 2 * half)); }))
                    return true;
                break;
            }
            case Command::CIRCLE:
            case Command::ELLIPSE: {
                double cx, cy, rx, ry;
                if (c.op == Command::CIRCLE) {
                    cx = c.v[0]; cy = c.v[1]; rx = ry = c.v[2];
                } else {
                    // ELLIPSE carries a box, not a centre. With a negative width the centre still
                    // falls in the middle of the box, because the signed half is added there while
                    // the radius takes the absolute value.
                    rx = std::abs(c.v[2]) / 2; ry = std::abs(c.v[3]) / 2;
                    cx = c.v[0] + c.v[2] / 2; cy = c.v[1] + c.v[3] / 2;
                }
                if (filling && insideEllipse(p, cx, cy, rx, ry)) return true;
                // A shrunk radius of 0 or less contains nothing, so a circle smaller than its line
                // is stroke throughout.
                if (onStroke([&] { return insideEllipse(p, cx, cy, rx + half, ry + half); },
                             [&] { return insideEllipse(p, cx, cy, rx - half, ry - half); }))
                    return true;
                break;
            }
        }
    }
    // A fill left open at the end of the list still counts.
    return closeFill();
}

// =======================================================================================
// Colour and text formats

void ColorTransform::setColor(uint32_t rgb) {
    // With multipliers of 0 the original colour drops out and the offsets alone remain: 0x336699
    // gives offsets of 51, 102 and 153. The alpha fields are left alone.
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

// Fields that o leaves unset keep their present value, so a partial format can be laid over a full
// one.
void TextFormat::merge(const TextFormat& o) {
    if (o.font) font = o.font;
    if (o.size) size = o.size;
    if (o.color) color = o.color;
    if (o.bold) bold = o.bold;
    if (o.italic) italic = o.italic;
    if (o.underline) underline = o.underline;
    if (o.align) align = o.align;
    if (o.leading) leading = o.leading;
    if (o.letterSpacing) letterSpacing = o.letterSpacing;
}

// =======================================================================================
// BitmapData

namespace {

// Limits a picture to 8192 * 8192 = 67,108,864 pixels, which is 256 MiB at 4 bytes each.
constexpr int kMaxSide = 8192;

// Pixels are stored with the colour already multiplied by alpha. Adding 127 rounds to the nearest
// value: 200 at alpha 128 is 25727 / 255 = 100. At alpha 0 the colour is lost.
uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto ch = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (ch((argb >> 16) & 0xFF) << 16) | (ch((argb >> 8) & 0xFF) << 8) | ch(argb & 0xFF);
}

// The way back is not exact: the 100 stored for 200 at alpha 128 returns as (25500 + 64) / 128 =
// 199. The cap at 255 covers a channel larger than its alpha, which would otherwise spill into the
// next one.
uint32_t unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto ch = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

// Pixel coordinates from reals; NaN counts as 0 and far-off values are held where the
// int arithmetic stays exact.
int pixelOf(double v) {
    // NaN is the one value that differs from itself.
    if (!(v == v)) return 0;
    // Rounds down also below zero, where a plain cast would turn -0.5 into pixel 0. Two values
    // held at 1e9 can still be added without overflowing an int.
    return int(std::clamp(std::floor(v), -1e9, 1e9));
}
// Halves go up: 2.5 becomes 3 and -2.5 becomes -2.
int roundToInt(double v) { return pixelOf(v + 0.5); }
int ceilToInt(double v) { return -pixelOf(-v); }

}  // namespace

// The size is clamped here without a word; create() is what reports it. pixels_ is sized from
// width_ and height_, so these must stay declared before it. An opaque picture starts black, a
// transparent one empty.
BitmapData::BitmapData(int w, int h, bool transparent)
    : width_(std::clamp(w, 1, kMaxSide)),
      height_(std::clamp(h, 1, kMaxSide)),
      transparent_(transparent),
      serial_(nextSerial()),
      pixels_(size_t(width_) * size_t(height_), transparent ? 0u : 0xFF000000u) {}

std::shared_ptr<BitmapData> BitmapData::create(int width, int height, bool transparent, uint32_t fillARGB) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        trace("BitmapData::create: size " + std::to_string(width) + "x" + std::to_string(height) +
              " clamped to 1.." + std::to_string(kMaxSide));
    auto bmp = std::make_shared<BitmapData>(width, height, transparent);
    // Pixels of an opaque picture keep alpha 255 whatever the caller passes; setPixel32() and
    // fillRect() hold to the same rule.
    if (!transparent) fillARGB |= 0xFF000000u;
    std::fill(bmp->pixels_.begin(), bmp->pixels_.end(), premultiply(fillARGB));
    return bmp;
}

// Outside the picture, and after dispose(), the answer is 0. Bitmap::hitContent() relies on that
// and passes coordinates unchecked.
uint32_t BitmapData::getPixel32(int x, int y) const {
    if (disposed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return unpremultiply(pixels_[size_t(y) * width_ + x]);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (disposed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xFF000000u;
    pixels_[size_t(y) * width_ + x] = premultiply(argb);
    touch();
}

// Replaces pixels, alpha included, and does not blend. Both edges are rounded on their own, so
// rectangles that meet leave no gap and no overlap: from 0.4 with width 10.2 the fill covers 0 to
// 10, and a neighbour starting at 10.6 begins at 11.
void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    if (disposed_) return;
    if (!transparent_) argb |= 0xFF000000u;
    int x0 = std::max(0, roundToInt(r.x)), y0 = std::max(0, roundToInt(r.y));
    int x1 = std::min(width_, roundToInt(r.x + r.width)), y1 = std::min(height_, roundToInt(r.y + r.height));
    if (x0 >= x1 || y0 >= y1) return;
    uint32_t p = premultiply(argb);
    for (int y = y0; y < y1; ++y) std::fill(pixels_.begin() + size_t(y) * width_ + x0, pixels_.begin() + size_t(y) * width_ + x1, p);
    touch();
}

// The copy has its own pixels and its own serial. A disposed picture yields a disposed copy.
std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(std::max(1, width_), std::max(1, height_), transparent_);
    if (disposed_) {
        copy->dispose();
        return copy;
    }
    copy->pixels_ = pixels_;
    return copy;
}

void BitmapData::dispose() {
    if (disposed_) return;
    disposed_ = true;
    // A released picture has no pixels; readers that loop over width x height see none.
    width_ = height_ = 0;
    // Swapping with an empty vector gives the memory back, while clear() would keep it reserved.
    std::vector<uint32_t>().swap(pixels_);
    touch();
}

// Picture and rectangle share one placement space; taking off the picture's position gives pixel
// coordinates. The rectangle is widened to the pixels it touches: x 2.5 with width 1 covers pixels
// 2 and 3. A threshold of 0 is met by any pixel in the overlap, even a transparent one.
bool BitmapData::hitTestRect(Point firstPoint, uint32_t firstAlphaThreshold, const Rectangle& r) const {
    if (disposed_) return false;
    int ox = roundToInt(firstPoint.x), oy = roundToInt(firstPoint.y);
    int x0 = std::max(0, pixelOf(r.x) - ox), y0 = std::max(0, pixelOf(r.y) - oy);
    int x1 = std::min(width_, ceilToInt(r.x + r.width) - ox), y1 = std::min(height_, ceilToInt(r.y + r.height) - oy);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if ((pixels_[size_t(y) * width_ + x] >> 24) >= firstAlphaThreshold) return true;
    return false;
}

bool BitmapData::hitTestPoint(Point firstPoint, uint32_t firstAlphaThreshold, Point p) const {
    if (disposed_) return false;
    // The picture's position is rounded but the tested point is rounded down, because a point
    // belongs to the pixel it lies in.
    int x = pixelOf(p.x) - roundToInt(firstPoint.x), y = pixelOf(p.y) - roundToInt(firstPoint.y);
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return (pixels_[size_t(y) * width_ + x] >> 24) >= firstAlphaThreshold;
}

bool BitmapData::hitTest(Point firstPoint, uint32_t firstAlphaThreshold, const BitmapData& second, Point secondPoint,
                         uint32_t secondAlphaThreshold) const {
    if (disposed_ || second.disposed_) return false;
    int ax = roundToInt(firstPoint.x), ay = roundToInt(firstPoint.y);
    int bx = roundToInt(secondPoint.x), by = roundToInt(secondPoint.y);
    // The overlap of the two placed pictures, in the shared placement space.
    int l = std::max(ax, bx), t = std::max(ay, by);
    // The right and bottom ends are exclusive: pictures 10 wide placed at 0 and 6 overlap in
    // columns 6 to 9. Without an overlap the loops do not run.
    int r = std::min(ax + width_, bx + second.width_), b = std::min(ay + height_, by + second.height_);
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x)
            if ((pixels_[size_t(y - ay) * width_ + (x - ax)] >> 24) >= firstAlphaThreshold &&
                (second.pixels_[size_t(y - by) * second.width_ + (x - bx)] >> 24) >= secondAlphaThreshold)
                return true;
    return false;
}

// =======================================================================================
// Bitmap

Rectangle Bitmap::contentBounds() const {
    if (!data_ || data_->disposed()) return {};
    return data_->rect();
}

bool Bitmap::hitContent(Point local) const {
    if (!data_ || data_->disposed()) return false;
    // Only fully transparent pixels let the point through; a faint one still counts as a hit.
    return (data_->getPixel32(pixelOf(local.x), pixelOf(local.y)) >> 24) != 0;
}

// =======================================================================================
// MovieClip

namespace {

PlacementFactory& placementFactory() {
    // Allocated once and not freed, so it stays usable while other statics are destroyed at exit.
    static auto* f = new PlacementFactory();
    return *f;
}

const std::vector<FrameLabel>& noLabels() {
    // currentLabels() returns a reference, so a clip without a definition needs a lasting empty
    // list to refer to.
    static const std::vector<FrameLabel>* v = new std::vector<FrameLabel>();
    return *v;
}

// Does not return null: whatever fails, the caller gets an object to name, place and insert, so
// the placement keeps its depth.
DisplayObjectPtr makePlacementObject(const Placement& p, const ClipDefinition& def) {
    DisplayObjectPtr obj;
    try {
        if (p.kind == Placement::CLIP) {
            // A nested clip comes from the library that defined the outer one; the
            // library writes the error line for a class it does not have.
            if (auto lib = def.library.lock()) obj = lib->createClip(p.clipClass);
            // A missing library or class gives an empty clip, not a shape, so code that expects a
            // clip here still finds one.
            if (!obj) obj = make<MovieClip>();
        } else if (auto& f = placementFactory()) {
            obj = f(p, def);
        }
    } catch (const std::exception& ex) {
        trace(std::string("MovieClip: making a placement failed: ") + ex.what());
        obj = nullptr;
    }
    if (!obj) obj = std::make_shared<Shape>();
    return obj;
}

}  // namespace

// Answers the factory that was set before, so a caller can put it back.
PlacementFactory setPlacementFactory(PlacementFactory factory) {
    return std::exchange(placementFactory(), std::move(factory));
}

MovieClip::MovieClip() = default;

MovieClip::MovieClip(std::shared_ptr<const ClipDefinition> def) : def_(std::move(def)) {
    if (def_) setClassName(def_->className);
    // Frame 1 shows at once; an action written on it applies as the clip starts.
    syncTimelineChildren();
    if (def_) {
        // The same rule as in enterFrame(). Frame scripts need no turn here, since none can have
        // been added yet.
        auto a = def_->actions.find(1);
        if (a != def_->actions.end()) {
            if (a->second == "stop") playing_ = false;
            else if (a->second == "play") playing_ = true;
        }
    }
}

MovieClip::~MovieClip() = default;

// At least 1 whatever the definition says, which keeps the clamps to 1..totalFrames() valid.
int MovieClip::totalFrames() const { return def_ ? std::max(1, def_->totalFrames) : 1; }

// Names a label that sits exactly on the current frame; the frames after it give an empty string.
std::string MovieClip::currentLabel() const {
    for (const auto& l : currentLabels())
        if (l.frame == currentFrame_) return l.name;
    return "";
}

const std::vector<FrameLabel>& MovieClip::currentLabels() const { return def_ ? def_->labels : noLabels(); }

// Frames count from 1, which leaves 0 free to mean not found. A label beyond the last frame is
// held at the last one.
int MovieClip::frameOfLabel(const std::string& label) const {
    for (const auto& l : currentLabels())
        if (l.name == label) return std::clamp(l.frame, 1, totalFrames());
    return 0;
}

// playing_ is set before the frame is entered, so an action or script on that frame has the last
// word. Going to the frame already shown runs nothing again.
void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != currentFrame_) enterFrame(frame, true);
}

void MovieClip::gotoAndPlay(int frame) {
    playing_ = true;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != currentFrame_) enterFrame(frame, true);
}

// An unknown label leaves the clip as it was, still playing if it was playing.
void MovieClip::gotoAndStop(const std::string& label) {
    int f = frameOfLabel(label);
    if (f == 0) {
        trace("MovieClip::gotoAndStop: frame label \"" + label + "\" not found in " +
              (className().empty() ? std::string("a clip") : className()));
        return;
    }
    gotoAndStop(f);
}

void MovieClip::gotoAndPlay(const std::string& label) {
    int f = frameOfLabel(label);
    if (f == 0) {
        trace("MovieClip::gotoAndPlay: frame label \"" + label + "\" not found in " +
              (className().empty() ? std::string("a clip") : className()));
        return;
    }
    gotoAndPlay(f);
}

// Stops the clip even on the last frame, where there is nothing to step to.
void MovieClip::nextFrame() {
    playing_ = false;
    if (currentFrame_ < totalFrames()) enterFrame(currentFrame_ + 1, true);
}

void MovieClip::prevFrame() {
    playing_ = false;
    if (currentFrame_ > 1) enterFrame(currentFrame_ - 1, true);
}

// A frame holds one script: a new one replaces the old, and a null one removes it. Setting it on
// the current frame does not run it.
void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (frame < 1 || frame > totalFrames()) {
        trace("MovieClip::addFrameScript: frame " + std::to_string(frame) + " out of range");
        return;
    }
    if (script) scripts_[frame] = std::move(script);
    else scripts_.erase(frame);
}

// After the last frame comes frame 1. A clip of one frame is left alone, so its script does not
// run again and again.
void MovieClip::advanceTimeline() {
    if (!playing_ || totalFrames() <= 1) return;
    enterFrame(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1, true);
}

// The order matters: the frame number, then the children, then the written action, then the
// script. The script so finds the frame's children in place and can override the action.
void MovieClip::enterFrame(int frame, bool runScripts) {
    auto keepAlive = weak_from_this().lock();
    currentFrame_ = frame;
    syncTimelineChildren();
    if (!runScripts) return;
    if (def_) {
        auto a = def_->actions.find(frame);
        if (a != def_->actions.end()) {
            if (a->second == "stop") playing_ = false;
            else if (a->second == "play") playing_ = true;
        }
    }
    auto s = scripts_.find(frame);
    if (s != scripts_.end()) {
        auto script = s->second;  // the script may replace or remove itself
        // Stopped here, an exception from one script does not end the rest of the frame's work.
        try {
            script();
        } catch (const std::exception& ex) {
            trace(std::string("Error: uncaught exception in a frame script: ") + ex.what());
        } catch (...) {
            trace("Error: uncaught exception in a frame script");
        }
    }
}

// Compares the children made so far with what the frame calls for, so jumps in both directions
// work without passing through the frames between. A child whose placement covers both the old and
// the new frame stays the same object with its state.
void MovieClip::syncTimelineChildren() {
    if (!def_) return;
    const auto& pl = def_->placements;
    // The placement standing at each depth on this frame (the later one wins a tie).
    std::map<int, int> active;
    // Both end frames belong to the placement. Later entries overwrite earlier ones at the same
    // depth.
    for (int i = 0; i < int(pl.size()); ++i)
        if (pl[i].firstFrame <= currentFrame_ && currentFrame_ <= pl[i].lastFrame) active[pl[i].depth] = i;

    // Leave: children whose placement ended, or whose depth has a new placement.
    for (auto it = timelineChildren_.begin(); it != timelineChildren_.end();) {
        // The same placement index means the same child, which stays. A different placement at
        // that depth needs an object of its own.
        auto a = active.find(it->first);
        if (a != active.end() && a->second == it->second.first) {
            ++it;
            continue;
        }
        DisplayObjectPtr obj = it->second.second;
        it = timelineChildren_.erase(it);
        // Code may have moved the child to another parent, and then it stays there.
        if (obj->parent() == this) removeChild(obj.get());
    }

    // Enter: new placements, each at its depth among the timeline's children; children
    // added by code keep their places.
    for (auto& [depth, idx] : active) {
        if (timelineChildren_.count(depth)) continue;
        const Placement& p = pl[idx];
        DisplayObjectPtr obj = makePlacementObject(p, *def_);
        if (!p.name.empty()) obj->setName(p.name);
        // These properties are set once, on entry, so what code changes on the child later is not
        // overwritten by the following frames.
        obj->setMatrix(p.matrix);
        obj->setAlpha(p.alpha);
        obj->setVisible(p.visible);
        if (auto* io = dynamic_cast<InteractiveObject*>(obj.get())) io->setMouseEnabled(p.mouseEnabled);
        int above = -1, below = -1;  // index of the nearest timeline child above / below
        for (auto& [d, entry] : timelineChildren_) {
            int i = getChildIndex(entry.second.get());
            // Code took this timeline child out of the container, so it cannot serve as a
            // landmark.
            if (i < 0) continue;
            if (d > depth) {
                if (above < 0 || i < above) above = i;
            } else if (i > below) {
                below = i;
            }
        }
        // With depths 1 and 5 at list places 0 and 3, a new depth 3 goes in at place 3, just
        // behind depth 5. With nothing above, it goes right in front of the highest one below;
        // with no timeline children at all, to the back.
        int at = above >= 0 ? above : (below >= 0 ? below + 1 : 0);
        // Noted before the insertion, because listeners called by addChildAt() may come back into
        // this method and must find the depth taken.
        timelineChildren_[depth] = {idx, obj};
        addChildAt(obj, std::min(at, numChildren()));
    }
}

// =======================================================================================
// Stage

Stage::Stage(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), fullW_(width_), fullH_(height_) {}

// Both sides are stored before RESIZE is sent, so listeners read the new size; an unchanged size
// sends nothing.
void Stage::setStageSize(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    Event e(Event::RESIZE);
    dispatchEvent(e);
}

// The focus is held weakly and checked when it is asked for, so removing or destroying the object
// needs no clean-up here.
InteractiveObject* Stage::focus() const {
    auto obj = focus_.lock();
    auto* io = dynamic_cast<InteractiveObject*>(obj.get());
    if (!io || io->stage() != this) return nullptr;  // an object taken off the stage has lost the focus
    return io;
}

// Null clears the focus; an object that is not on this stage is ignored.
void Stage::setFocus(InteractiveObject* obj) {
    if (obj && obj->stage() != this) return;
    InteractiveObject* old = focus();
    if (old == obj) return;
    // Both objects are held through the two dispatches, since listeners may let go of either.
    std::shared_ptr<Object> oldKeep = old ? old->weak_from_this().lock() : nullptr;
    std::shared_ptr<Object> newKeep = obj ? obj->weak_from_this().lock() : nullptr;
    // Changed before the events go out, so a listener that asks for the focus gets the new answer.
    focus_ = obj ? obj->weak_from_this() : std::weak_ptr<Object>();
    if (old) {
        FocusEvent out(FocusEvent::FOCUS_OUT);
        out.relatedObject = obj;
        old->dispatchEvent(out);
    }
    // A FOCUS_OUT listener may have moved the focus on or taken obj off the stage, and then
    // FOCUS_IN would be untrue.
    if (obj && focus() == obj) {
        FocusEvent in(FocusEvent::FOCUS_IN);
        in.relatedObject = old;
        obj->dispatchEvent(in);
    }
}

namespace {

// The object under a point of c's space that takes pointer events, or null. A hit on
// content that takes no events itself (a shape, a bitmap, a container's own graphics)
// goes to the container holding it; a hit inside a container that does not take pointer
// events lets the search go on below.
InteractiveObject* findTarget(DisplayObjectContainer* c, Point local) {
    const auto& kids = c->children();
    // A sibling that serves as another's mask is drawn nowhere and takes no pointer.
    std::vector<const DisplayObject*> masks;
    for (const auto& k : kids)
        if (k->mask) masks.push_back(k->mask.get());
    // The last child is drawn in front, so the search starts there.
    for (int i = int(kids.size()) - 1; i >= 0; --i) {
        DisplayObject* child = kids[i].get();
        if (!child->visible()) continue;
        if (!masks.empty() && std::find(masks.begin(), masks.end(), child) != masks.end()) continue;
        Point p = child->matrix().inverted().transformPoint(local);
        // Where a mask does not cover the point, the child is not to be seen and the search goes
        // on behind it. hitTestPoint() takes global coordinates, hence the way back out of the
        // child's space.
        if (child->mask && !child->mask->hitTestPoint(child->localToGlobal(p).x, child->localToGlobal(p).y, true))
            continue;
        if (child->isContainer()) {
            auto* k = static_cast<DisplayObjectContainer*>(child);
            // With mouseChildren on, the search goes into the container, whose own graphics are
            // tried at the end of that call. With it off, the container answers as one piece for a
            // hit on anything visible inside it.
            if (k->mouseChildren()) {
                if (auto* t = findTarget(k, p)) return t;
            } else if (k->mouseEnabled() && k->hitTestPoint(k->localToGlobal(p).x, k->localToGlobal(p).y, true)) {
                return k;
            }
        } else if (child->isInteractive()) {
            auto* io = static_cast<InteractiveObject*>(child);
            // An interactive object that takes no pointer lets it through to what lies behind; it
            // is not passed to the container the way a hit on a shape is.
            if (io->mouseEnabled() && io->hitContent(p)) return io;
        } else if (child->hitContent(p)) {
            if (c->mouseEnabled()) return c;
        }
    }
    // A container's own graphics lie behind its children and are therefore tried last.
    if (c->mouseEnabled() && c->hitContent(local)) return c;
    return nullptr;
}

// The result has to be kept in a local for as long as the object is used; dropped at once, it
// would protect nothing.
std::shared_ptr<Object> keep(EventDispatcher* d) { return d ? d->weak_from_this().lock() : nullptr; }

bool isAncestorOrSelf(const DisplayObject* a, const DisplayObject* of) {
    for (const DisplayObject* p = of; p; p = p->parent()) if (p == a) return true;
    return false;
}

}  // namespace

InteractiveObject* Stage::hitTarget(double x, double y) {
    InteractiveObject* t = findTarget(this, globalToLocal({x, y}));
    // Empty ground belongs to the stage, so callers get a target without a null check.
    return t ? t : this;
}

namespace {

void sendMouse(InteractiveObject* target, const char* type, double x, double y, bool buttonDown, bool bubbles = true,
               EventDispatcher* related = nullptr, int delta = 0) {
    MouseEvent e(type, x, y, bubbles);
    e.buttonDown = buttonDown;
    e.relatedObject = related;
    e.delta = delta;
    target->dispatchEvent(e);
}

}  // namespace

// The position is stored first, because updateOver() and a listener asking for mouseX() read it.
// Out and over events come before the move itself.
void Stage::injectMouseMove(double x, double y) {
    pointerX_ = x;
    pointerY_ = y;
    InteractiveObject* t = hitTarget(x, y);
    auto k = keep(t);
    updateOver(t);
    sendMouse(t, MouseEvent::MOUSE_MOVE, x, y, buttonDown_);
}

// Compares the object under the pointer with the one remembered from the last call and tells the
// difference in events: those for leaving first, then those for entering.
void Stage::updateOver(InteractiveObject* now) {
    if (now == this) now = nullptr;  // the stage itself is never "entered"
    auto oldKeep = over_.lock();
    auto* old = dynamic_cast<InteractiveObject*>(oldKeep.get());
    if (old == now) return;
    auto nowKeep = keep(now);
    // Remembered before the events, so a listener that causes another pointer event is compared
    // with the new state.
    over_ = now ? now->weak_from_this() : std::weak_ptr<Object>();
    // Copied, since a listener may move the pointer before the last of these events has gone out.
    double x = pointerX_, y = pointerY_;
    if (old) {
        sendMouse(old, MouseEvent::MOUSE_OUT, x, y, buttonDown_, true, now);
        // Roll out of every object that no longer holds the pointer, innermost first.
        std::vector<std::shared_ptr<Object>> left;
        // Going from button A to button B in the same panel, A gets ROLL_OUT but the panel does
        // not, because it still holds the pointer. The list is complete before the first event
        // goes out, so changes to the tree do not alter it.
        for (DisplayObject* p = old; p && p != this; p = p->parent())
            if (!now || !isAncestorOrSelf(p, now)) left.push_back(p->weak_from_this().lock());
        for (auto& o : left)
            if (auto* io = dynamic_cast<InteractiveObject*>(o.get()))
                sendMouse(io, MouseEvent::ROLL_OUT, x, y, buttonDown_, false, now);
    }
    if (now) {
        sendMouse(now, MouseEvent::MOUSE_OVER, x, y, buttonDown_, true, old);
        std::vector<std::shared_ptr<Object>> entered;
        // Gathered from the inside out and sent in reverse: coming from empty ground onto a button
        // in a panel, the panel hears ROLL_OVER first, then the button.
        for (DisplayObject* p = now; p && p != this; p = p->parent())
            if (!old || !isAncestorOrSelf(p, old)) entered.push_back(p->weak_from_this().lock());
        for (auto it = entered.rbegin(); it != entered.rend(); ++it)
            if (auto* io = dynamic_cast<InteractiveObject*>(it->get()))
                sendMouse(io, MouseEvent::ROLL_OVER, x, y, buttonDown_, false, old);
    }
}

// The focus moves before MOUSE_DOWN is sent, so its listeners already see the new focus. The
// target is remembered weakly for injectMouseUp(), which decides whether this press becomes a
// click.
void Stage::injectMouseDown(double x, double y) {
    pointerX_ = x;
    pointerY_ = y;
    buttonDown_ = true;
    ++pressCount_;
    InteractiveObject* t = hitTarget(x, y);
    auto k = keep(t);
    updateOver(t);
    pressFocus(t);
    pressed_ = t->weak_from_this();
    sendMouse(t, MouseEvent::MOUSE_DOWN, x, y, true);
}

void Stage::injectMouseUp(double x, double y) {
    pointerX_ = x;
    pointerY_ = y;
    buttonDown_ = false;
    InteractiveObject* t = hitTarget(x, y);
    auto k = keep(t);
    updateOver(t);
    sendMouse(t, MouseEvent::MOUSE_UP, x, y, false);
    // Read and cleared after MOUSE_UP, so one press yields at most one click.
    auto pressed = pressed_.lock();
    pressed_.reset();
    if (pressed.get() != static_cast<Object*>(t)) return;  // a click is a press and a release on one object
    bool dcEnabled = t == this ? (doubleClickEnabled || InteractiveObject::doubleClickEnabled()) : t->doubleClickEnabled();
    int now = getTimer();
    auto last = lastClick_.lock();
    // A second click on the same object within kDoubleClickMs sends DOUBLE_CLICK in place of
    // CLICK. The memory is cleared then, so three quick clicks give CLICK, DOUBLE_CLICK, CLICK.
    if (dcEnabled && last.get() == static_cast<Object*>(t) && now - lastClickTime_ <= kDoubleClickMs) {
        lastClick_.reset();
        sendMouse(t, MouseEvent::DOUBLE_CLICK, x, y, false);
        return;
    }
    lastClick_ = t->weak_from_this();
    lastClickTime_ = now;
    sendMouse(t, MouseEvent::CLICK, x, y, false);
}

void Stage::injectMouseWheel(double x, double y, int delta) {
    pointerX_ = x;
    pointerY_ = y;
    InteractiveObject* t = hitTarget(x, y);
    auto k = keep(t);
    sendMouse(t, MouseEvent::MOUSE_WHEEL, x, y, buttonDown_, true, nullptr, delta);
}

// Keys go to the focused object, or to the stage when nothing has the focus.
void Stage::sendKey(const char* type, uint32_t keyCode, uint32_t charCode, bool ctrl, bool shift, bool alt) {
    InteractiveObject* t = focus();
    if (!t) t = this;
    auto k = keep(t);
    KeyboardEvent e(type, keyCode, charCode);
    e.ctrlKey = ctrl;
    e.shiftKey = shift;
    e.altKey = alt;
    t->dispatchEvent(e);
}

// Listeners hear the key before the field is edited. keyEdit() asks for the focus anew, so if a
// listener moved it, the edit goes to the new field.
void Stage::injectKeyDown(uint32_t keyCode, uint32_t charCode, bool ctrl, bool shift, bool alt) {
    sendKey(KeyboardEvent::KEY_DOWN, keyCode, charCode, ctrl, shift, alt);
    keyEdit(keyCode);
}

void Stage::injectKeyUp(uint32_t keyCode, uint32_t charCode, bool ctrl, bool shift, bool alt) {
    sendKey(KeyboardEvent::KEY_UP, keyCode, charCode, ctrl, shift, alt);
}

}  // namespace rt

namespace rt {

// Focus and editing of INPUT text fields.

namespace {

// Null for other objects and for text fields that are not of the INPUT type, so callers need a
// single check.
TextField* inputField(InteractiveObject* obj) {
    auto* tf = dynamic_cast<TextField*>(obj);
    return tf && tf->type() == TextField::Type::INPUT ? tf : nullptr;
}

}  // namespace

// A press outside an input field clears the focus only when a text field holds it; another kind of
// focused object keeps it.
void Stage::pressFocus(InteractiveObject* target) {
    if (auto* tf = inputField(target)) {
        setFocus(tf);
        return;
    }
    // A press anywhere else takes the focus away from a text field.
    if (dynamic_cast<TextField*>(focus())) setFocus(nullptr);
}

// Only Backspace edits here; typed characters arrive through injectTextInput().
void Stage::keyEdit(uint32_t keyCode) {
    TextField* tf = inputField(focus());
    if (!tf) return;
    auto k = keep(tf);
    if (keyCode == key::BACKSPACE) tf->backspace();
}

// Offers the text to listeners first. It is inserted when none of them prevented the default and
// the field still has the focus; without a focused input field, or with empty text, nothing
// happens.
void Stage::injectTextInput(const std::string& utf8) {
    TextField* tf = inputField(focus());
    if (!tf || utf8.empty()) return;
    // Keeps the field alive through the listeners and the insertion that follows.
    auto k = keep(tf);
    TextEvent e(TextEvent::TEXT_INPUT, utf8);
    if (tf->dispatchEvent(e) && focus() == tf) tf->insertText(utf8);
}

}  // namespace rt
