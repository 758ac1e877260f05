// Geometry value types of the runtime: points, rectangles and 2D affine matrices.
#pragma once
#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The left and top edges count as inside, the right and bottom ones do not, so two rectangles
    // side by side never both claim a point. With x 0 and width 10, px 0 is inside and px 10 is
    // not. A zero or negative size contains nothing.
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // Smallest rectangle holding both; an empty operand is ignored.
    Rectangle united(const Rectangle& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rectangle&) const = default;
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // For directions and distances: the translation is left out.
    Point deltaTransformPoint(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

    // this followed by o: the result maps p to o(this(p)).
    Matrix then(const Matrix& o) const {
        // Order matters: translation(10, 0).then(scaling(2, 2)) has tx 20, while scaling(2,
        // 2).then(translation(10, 0)) has tx 10.
        return {a * o.a + b * o.c,   a * o.b + b * o.d,   c * o.a + d * o.c,
                c * o.b + d * o.d,   tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }
    Matrix inverted() const {
        double det = a * d - b * c;
        // With no usable determinant there is no true inverse, so just the translation is undone
        // and callers still get finite factors.
        if (det == 0 || !std::isfinite(det)) return {1, 0, 0, 1, -tx, -ty};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The inverse takes the old translation off before it applies the inverted factors. Scale
        // 2 with tx 10 gives ia 0.5 and a new tx of -5.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Axis-aligned bounds of a transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const {
        // All four corners are needed, since a rotation, skew or flip can make any of them the
        // extreme one.
        Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                      transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x); t = std::min(t, q.y);
            rr = std::max(rr, q.x); bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    bool operator==(const Matrix&) const = default;
};

}  // namespace rt
