/*
 * Gives a game object its bitmap child, its place in the frame loop and the geometry needed for
 * pointer tests. construct() creates the bitmap before subscribing, and destroy() ends the
 * subscription. getPixel32 uses the object's bounds or the inverse of its matrix to turn a point
 * into a pixel of the current picture.
 */
#include "engine/display/sprite/Zyfo_AbstractSprite.h"

#include <algorithm>
#include <utility>

#include "engine/core/Zyfo_AbstractGameLoop.h"
#include "engine/system/debug/console/Zyfo_Console.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessageTypes.h"
#include "engine/utils/Zyfo_NumberTools.h"

Zyfo_AbstractSprite::Zyfo_AbstractSprite() = default;

void Zyfo_AbstractSprite::construct() {
    Zyfo_GameObject::construct();
    _bitmap = std::make_shared<rt::Bitmap>();
    addChild(_bitmap);
    _useMouseWithBoundingBox = true;
    _objectColliderMouse.reset();
    Zyfo_AbstractGameLoop::suscribeElement(sharedAs<ICommonBehaviour>());
}

rt::Rectangle Zyfo_AbstractSprite::getBoundsFromObject(const rt::DisplayObject* container) {
    if (!container) return {};
    rt::Rectangle b = container->getBounds(container);
    rt::Matrix m = container->matrix();
    // Without rotation or skew, two opposite corners are enough. A negative scale swaps them: a
    // box from 0 to 10 with scale -1 at x 50 maps to 50 and 40, and the swap yields x 40, width
    // 10.
    if (m.b == 0 && m.c == 0) {
        rt::Point tl = container->localToGlobal({b.x, b.y});
        rt::Point br = container->localToGlobal({b.right(), b.bottom()});
        if (tl.x > br.x) std::swap(tl.x, br.x);
        if (tl.y > br.y) std::swap(tl.y, br.y);
        return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    }
    const rt::Point corners[4] = {{b.x, b.y}, {b.right(), b.y}, {b.x, b.bottom()}, {b.right(), b.bottom()}};
    rt::Point first = m.deltaTransformPoint(corners[0]);
    // Starts from a real corner, not zero, so a box lying wholly on one side of the origin isn't
    // stretched to include it.
    double l = first.x, t = first.y, r = first.x, bt = first.y;
    for (const auto& c : corners) {
        rt::Point q = m.deltaTransformPoint(c);
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        r = std::max(r, q.x);
        bt = std::max(bt, q.y);
    }
    // deltaTransformPoint leaves out the translation, so it is added once here.
    return {l + m.tx, t + m.ty, r - l, bt - t};
}

void Zyfo_AbstractSprite::destroy() {
    Zyfo_GameObject::destroy();
    if (auto self = sharedAs<ICommonBehaviour>()) Zyfo_AbstractGameLoop::unsuscribeElement(self);
}

std::shared_ptr<rt::DisplayObjectContainer> Zyfo_AbstractSprite::objectColliderMouse() {
    // Null stands for the sprite itself. Storing a shared pointer to itself would form a cycle
    // that keeps the sprite alive.
    if (_objectColliderMouse) return _objectColliderMouse;
    return sharedAs<rt::DisplayObjectContainer>();
}

void Zyfo_AbstractSprite::setObjectColliderMouse(std::shared_ptr<rt::DisplayObjectContainer> c) {
    if (!c) return;
    if (c.get() == this)
        _objectColliderMouse.reset();
    else
        _objectColliderMouse = std::move(c);
}

void Zyfo_AbstractSprite::update() { Zyfo_GameObject::update(); }

rt::Rectangle Zyfo_AbstractSprite::getObjectBounds() { return getBoundsFromObject(this); }

uint32_t Zyfo_AbstractSprite::getPixel32(rt::Point p) {
    static const char* origin = "Zyfo_AbstractSprite::getPixel32";
    if (!_bitmap) {
        Zyfo_Console::getInstance()->addLog(origin, "bitmap is null", Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return 0;
    }
    const auto& data = _bitmap->bitmapData();
    if (!data) {
        Zyfo_Console::getInstance()->addLog(origin, "bitmapData is null", Zyfo_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return 0;
    }
    rt::Matrix m = matrix();
    if (m.b == 0 && m.c == 0) {
        rt::Rectangle bounds = getObjectBounds();
        p.x -= bounds.x;
        p.y -= bounds.y;
        // Undoes the scale: 30 units from the left edge at scale 2 is pixel 15.
        double sx = scaleX(), sy = scaleY();
        if (sx != 1 || sy != 1) {
            if (sx == 0 || sy == 0) return 0;
            p.x /= sx;
            p.y /= sy;
        }
        // A mirrored sprite gives negative offsets, counted back from the far edge: -3 in a
        // picture 20 wide becomes 17.
        if (p.x < 0) p.x = data->width() + p.x;
        if (p.y < 0) p.y = data->height() + p.y;
    } else {
        // A zero determinant means the matrix has no inverse.
        if (m.a * m.d == m.b * m.c) return 0;
        p = m.inverted().transformPoint(p);
        // The bitmap may be shifted within the sprite, so its position is taken off to reach
        // picture coordinates.
        p.x -= _bitmap->x();
        p.y -= _bitmap->y();
    }
    return data->getPixel32(Zyfo_NumberTools::toInt(p.x), Zyfo_NumberTools::toInt(p.y));
}
