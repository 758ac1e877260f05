// The display list: display objects, containers, shapes, bitmaps, timeline clips, text
// fields and the stage. The node tree knows nothing of how it is drawn: the renderer
// (platform/render.h) walks it.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/events.h"
#include "platform/geom.h"

namespace rt {

class DisplayObjectContainer;
class Stage;
class BitmapData;
class ClipDefinition;

using DisplayObjectPtr = std::shared_ptr<class DisplayObject>;

// Multipliers and offsets applied to a display object's colour when drawn.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // A plain tint: every channel replaced by color (0xRRGGBB).
    void setColor(uint32_t rgb);
    bool operator==(const ColorTransform&) const = default;
};

// A drop shadow or glow drawn under a display object.
struct Filter {
    enum Kind { DROP_SHADOW, GLOW };
    Kind kind = DROP_SHADOW;
    uint32_t color = 0x000000;
    double alpha = 1;
    double blur = 4;
    double distance = 4;   // drop shadow only
    double angle = 45;     // degrees, drop shadow only
    double strength = 1;
    bool operator==(const Filter&) const = default;
};

class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Setters of the transform ignore NaN and infinite values.
    double x() const { return x_; }
    void setX(double v);
    double y() const { return y_; }
    void setY(double v);
    double scaleX() const { return scaleX_; }
    void setScaleX(double v);
    double scaleY() const { return scaleY_; }
    void setScaleY(double v);
    double rotation() const { return rotation_; }  // degrees, kept in (-180, 180]
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double v) { alpha_ = v; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    // Size of the bounds in the parent's space; setting it scales the object. An object
    // with no content keeps its scale.
    virtual double width() const;
    virtual void setWidth(double w);
    virtual double height() const;
    virtual void setHeight(double h);

    // The local transform: position, scale and rotation as one matrix.
    Matrix matrix() const;
    void setMatrix(const Matrix& m);
    // This object's space to the stage's (global) space.
    Matrix concatenatedMatrix() const;
    // This object's space to target's space; target null means global space.
    Matrix matrixTo(const DisplayObject* target) const;

    ColorTransform colorTransform;
    std::vector<Filter> filters;
    bool cacheAsBitmap = false;
    std::optional<uint32_t> opaqueBackground;
    // A display object used as this one's mask (drawn nowhere itself); may be null.
    DisplayObjectPtr mask;

    // The library class the object was made from, "" for objects made in code.
    const std::string& className() const { return className_; }
    void setClassName(std::string c) { className_ = std::move(c); }

    DisplayObjectContainer* parent() const { return parent_; }
    Stage* stage() const;
    // The topmost ancestor (the object itself when it has no parent).
    DisplayObject* root() const;
    DisplayObjectPtr shared() { return sharedAs<DisplayObject>(); }

    // Bounds of the object and its subtree in targetSpace (null: this object's space).
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    // The same without strokes; the runtime does not tell them apart.
    Rectangle getRect(const DisplayObject* targetSpace) const { return getBounds(targetSpace); }
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Stage point against bounds, or against painted pixels when shapeFlag.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    double mouseX() const;
    double mouseY() const;

    // Bounds of the object's own content (not its children) in its own space.
    virtual Rectangle contentBounds() const { return {}; }
    // Whether the local point falls on painted content of the object itself.
    virtual bool hitContent(Point local) const;
    virtual bool isContainer() const { return false; }
    virtual bool isInteractive() const { return false; }

    // Change counter for caches: bumped whenever what the object paints changes.
    uint64_t contentVersion() const { return contentVersion_; }
    void touchContent() { ++contentVersion_; }
    // A number no other display object or picture of the run has had, even at the same address.
    uint64_t serial() const { return serial_; }

    bool dispatchEvent(Event& e) override;

protected:
    friend class DisplayObjectContainer;
    virtual void setParentInternal(DisplayObjectContainer* p);
    void notifyStage(bool added);

private:
    void rebuildMatrix();
    // Bounds of the subtree through m (this object's space to the wanted one).
    Rectangle boundsThrough(const Matrix& m) const;
    // Whether a point of this object's space falls on painted content of the subtree.
    bool hitSubtree(Point local) const;

    std::string name_;
    std::string className_;
    Matrix matrix_;  // kept in step with x, y, scale and rotation; exact after setMatrix
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    DisplayObjectContainer* parent_ = nullptr;
    uint64_t contentVersion_ = 0;
    uint64_t serial_;
};

class InteractiveObject : public DisplayObject {
public:
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool doubleClickEnabled() const { return doubleClickEnabled_; }
    void setDoubleClickEnabled(bool v) { doubleClickEnabled_ = v; }
    bool isInteractive() const override { return true; }

private:
    bool mouseEnabled_ = true;
    bool doubleClickEnabled_ = false;
};

class DisplayObjectContainer : public InteractiveObject {
public:
    ~DisplayObjectContainer() override;

    // Re-parents child and puts it on top. Answers child; null (with a debug line) for a
    // null child, this object itself, or one of its ancestors.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    // Answers the removed child, or null when it is not a child of this container.
    DisplayObjectPtr removeChild(const DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    DisplayObjectPtr getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    bool setChildIndex(const DisplayObject* child, int index);
    bool swapChildren(const DisplayObject* a, const DisplayObject* b);
    bool swapChildrenAt(int a, int b);
    DisplayObjectPtr getChildByName(const std::string& name) const;
    // True for this object itself and for any descendant.
    bool contains(const DisplayObject* obj) const;
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool isContainer() const override { return true; }

protected:
    void setParentInternal(DisplayObjectContainer* p) override;

private:
    friend class DisplayObject;
    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

// Vector drawing commands, recorded and replayed by the renderer.
class Graphics {
public:
    struct GradientStop {
        double ratio;  // 0..1 along the gradient
        uint32_t color;
        double alpha;
    };
    // The values of each command, in v:
    //   BEGIN_FILL, LINE_STYLE: v0 thickness (LINE_STYLE only), color, alpha
    //   MOVE_TO, LINE_TO: v0 x, v1 y;  CURVE_TO: v0,v1 control, v2,v3 anchor
    //   RECT: x, y, w, h;  ROUND_RECT: x, y, w, h, ellipse w, ellipse h
    //   CIRCLE: centre x, y, radius;  ELLIPSE: x, y, w, h of its box
    struct Command {
        enum Op { BEGIN_FILL, BEGIN_GRADIENT, LINE_STYLE, END_FILL, MOVE_TO, LINE_TO, CURVE_TO, RECT, ROUND_RECT, CIRCLE, ELLIPSE };
        Op op;
        double v[6] = {0, 0, 0, 0, 0, 0};
        uint32_t color = 0;
        double alpha = 1;
        std::vector<GradientStop> stops;  // BEGIN_GRADIENT: from (v0,v1) to (v2,v3)
    };

    void clear();
    void beginFill(uint32_t rgb, double alpha = 1);
    // Linear gradient from (x0, y0) to (x1, y1) in the shape's space.
    void beginLinearGradientFill(std::vector<GradientStop> stops, double x0, double y0, double x1, double y1);
    void lineStyle(double thickness, uint32_t rgb = 0, double alpha = 1);  // thickness <= 0: no line
    void endFill();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double ax, double ay);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH);
    void drawCircle(double x, double y, double r);
    void drawEllipse(double x, double y, double w, double h);

    const std::vector<Command>& commands() const { return commands_; }
    Rectangle bounds() const;
    // Whether a point falls on what the commands paint: a filled area or a stroke.
    bool hitTest(Point p) const;
    bool empty() const { return commands_.empty(); }
    void setOwner(DisplayObject* o) { owner_ = o; }

private:
    void changed();
    std::vector<Command> commands_;
    DisplayObject* owner_ = nullptr;
};

class Shape : public DisplayObject {
public:
    Shape() { graphics_.setOwner(this); }
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitContent(Point local) const override { return graphics_.hitTest(local); }

private:
    Graphics graphics_;
};

class Sprite : public DisplayObjectContainer {
public:
    Sprite() { graphics_.setOwner(this); }
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitContent(Point local) const override { return graphics_.hitTest(local); }
    bool buttonMode = false;

private:
    Graphics graphics_;
};

// A picture in memory: premultiplied ARGB32 pixels, row-major, stride = width * 4.
class BitmapData : public Object {
public:
    // A picture of at least 1x1; sizes are capped at 8192 per side.
    static std::shared_ptr<BitmapData> create(int width, int height, bool transparent = true,
                                              uint32_t fillARGB = 0xFFFFFFFF);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }

    // Straight (un-premultiplied) ARGB; 0 outside the picture or after dispose.
    uint32_t getPixel32(int x, int y) const;
    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& r, uint32_t argb);

    // Renders source's whole subtree (clips at their current frames, text, shapes,
    // bitmaps) through m, over what is there. source's own transform is not applied.
    void draw(const DisplayObject& source, const Matrix& m = {}, bool smoothing = true);
    // Copies another picture's pixels through m.
    void drawBitmap(const BitmapData& source, const Matrix& m = {}, bool smoothing = true);

    // Pixel-level hit test of this picture placed at firstPoint against another picture
    // placed at secondPoint; a pixel counts when its alpha is >= its threshold.
    bool hitTest(Point firstPoint, uint32_t firstAlphaThreshold, const BitmapData& second, Point secondPoint,
                 uint32_t secondAlphaThreshold) const;
    // The same against one point, or a rectangle, in the first picture's placement space.
    bool hitTestPoint(Point firstPoint, uint32_t firstAlphaThreshold, Point p) const;
    bool hitTestRect(Point firstPoint, uint32_t firstAlphaThreshold, const Rectangle& r) const;

    std::shared_ptr<BitmapData> clone() const;
    void dispose();
    bool disposed() const { return disposed_; }

    uint32_t* data() { return pixels_.data(); }
    const uint32_t* data() const { return pixels_.data(); }
    int stride() const { return width_ * 4; }
    // Bumped on each change of the pixels.
    uint64_t version() const { return version_; }
    void touch() { ++version_; }
    // A number no other picture or display object of the run has had.
    uint64_t serial() const { return serial_; }

    BitmapData(int w, int h, bool transparent);

private:
    int width_, height_;
    bool transparent_;
    bool disposed_ = false;
    uint64_t version_ = 0;
    uint64_t serial_;
    std::vector<uint32_t> pixels_;
};

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false)
        : data_(std::move(data)), smoothing_(smoothing) {}
    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> d) { data_ = std::move(d); touchContent(); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s) { smoothing_ = s; }
    Rectangle contentBounds() const override;
    bool hitContent(Point local) const override;

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
};

struct FrameLabel {
    std::string name;
    int frame;  // from 1
    bool operator==(const FrameLabel&) const = default;
};

// A timeline clip. Clips made from the art library carry their definition's frames,
// labels and placements; clips made in code have one empty frame.
class MovieClip : public Sprite {
public:
    MovieClip();
    explicit MovieClip(std::shared_ptr<const ClipDefinition> def);
    ~MovieClip() override;

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    // The label that stands on exactly the current frame; "" when none.
    std::string currentLabel() const;
    const std::vector<FrameLabel>& currentLabels() const;
    bool isPlaying() const { return playing_; }
    // Frame number of a label; 0 when the clip has no such label.
    int frameOfLabel(const std::string& label) const;

    // Frame numbers are clamped to 1..totalFrames. An unknown label writes a debug line
    // and changes nothing.
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void nextFrame();  // stops; stays on the last frame
    void prevFrame();  // stops; stays on the first frame

    // Script run each time the clip enters frame (from 1); null removes it. Scripts
    // written into the art ("stop") run as well, first.
    void addFrameScript(int frame, std::function<void()> script);

    // One tick of the timeline, called by the runtime once per frame for clips on the
    // stage: a playing clip moves to the next frame, wrapping to 1 after the last.
    void advanceTimeline();

    const std::shared_ptr<const ClipDefinition>& definition() const { return def_; }

private:
    void enterFrame(int frame, bool runScripts);
    void syncTimelineChildren();
    std::shared_ptr<const ClipDefinition> def_;
    int currentFrame_ = 1;
    bool playing_ = true;
    std::map<int, std::function<void()>> scripts_;
    // depth -> (placement index, object) of the children the timeline placed.
    std::map<int, std::pair<int, DisplayObjectPtr>> timelineChildren_;
};

struct Placement;

// Makes the content object of a timeline placement of kind SVG, BITMAP or TEXT (nested
// CLIP placements are made through the definition's library). The renderer side
// registers one at start; until then, and when it answers null, a placement shows an
// empty Shape. Setting one answers the factory it replaces.
using PlacementFactory = std::function<DisplayObjectPtr(const Placement&, const ClipDefinition&)>;
PlacementFactory setPlacementFactory(PlacementFactory factory);

enum class TextAlign { LEFT, CENTER, RIGHT, JUSTIFY };

struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;  // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextAlign> align;
    std::optional<double> leading;
    std::optional<double> letterSpacing;
    // Fields set in o replace those here.
    void merge(const TextFormat& o);
    bool operator==(const TextFormat&) const = default;
};

class TextField : public InteractiveObject {
public:
    enum class Type { DYNAMIC, INPUT };
    enum class AutoSize { NONE, LEFT, CENTER, RIGHT };

    TextField();
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    void appendText(const std::string& t);
    // The html form of the text; setting it takes the subset b, i, u, font (color, size,
    // face), br, p (align) and entities. Malformed markup is shown as plain text.
    std::string htmlText() const;
    void setHtmlText(const std::string& html);
    bool isHtml() const { return html_; }
    // Pango markup of what is shown (escaped plain text, or the translated html).
    const std::string& markup() const { return markup_; }

    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& f);
    // Applies f to the whole text (begin/end are accepted for the whole range only).
    void setTextFormat(const TextFormat& f, int beginIndex = -1, int endIndex = -1);
    TextFormat getTextFormat() const;

    bool multiline = false;
    bool wordWrap = false;
    bool selectable = true;
    bool embedFonts = false;
    bool border = false;
    uint32_t borderColor = 0x000000;
    bool background = false;
    uint32_t backgroundColor = 0xFFFFFF;
    bool displayAsPassword = false;
    std::string restrict;  // "" allows everything
    int maxChars = 0;      // 0: no limit

    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a);
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }

    // A text field's width and height are its box; setting them resizes the box.
    double width() const override;
    void setWidth(double w) override;
    double height() const override;
    void setHeight(double h) override;
    Rectangle contentBounds() const override;
    bool hitContent(Point local) const override;

    // Size of the laid-out text in pixels.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    int length() const;  // in UTF-16 units
    int caretIndex() const { return caret_; }
    void setSelection(int begin, int end);

    // Input editing, used by the stage's keyboard routing for INPUT fields: the text goes
    // in at the caret, without the characters that restrict refuses (and without line
    // breaks in a single-line field), up to maxChars. Each dispatches CHANGE when the text
    // changed.
    void insertText(const std::string& utf8);
    void backspace();

    // The alignment the text is laid out with: the format's, else the markup's <p align>.
    TextAlign shownAlign() const;

private:
    void relayout();
    void rebuildMarkup();
    void measure() const;
    std::string text_;
    std::string markup_;
    std::string htmlSource_;
    bool html_ = false;
    TextFormat defaultFormat_;
    TextFormat textBase_;   // the default format when the present text was set
    TextFormat applied_;    // setTextFormat over the whole present text
    std::optional<TextAlign> htmlAlign_;
    mutable uint64_t measuredKey_ = 0;
    AutoSize autoSize_ = AutoSize::NONE;
    Type type_ = Type::DYNAMIC;
    double boxW_ = 100, boxH_ = 100;
    int caret_ = 0;
    mutable bool measured_ = false;
    mutable double textW_ = 0, textH_ = 0;
    mutable int lines_ = 0;
};

class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height);

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    void setStageSize(int w, int h);
    int fullScreenWidth() const { return fullW_; }
    int fullScreenHeight() const { return fullH_; }
    void setFullScreenSize(int w, int h) { fullW_ = w; fullH_ = h; }

    std::string scaleMode = "noScale";
    std::string align = "TL";
    std::string quality = "high";
    std::string displayState = "normal";  // "normal", "fullScreen", "fullScreenInteractive"
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps) { frameRate_ = fps > 0 ? fps : frameRate_; }
    // Double clicks on the stage itself are reported once this is switched on.
    bool doubleClickEnabled = false;

    InteractiveObject* focus() const;
    void setFocus(InteractiveObject* obj);
    double pointerX() const { return pointerX_; }
    double pointerY() const { return pointerY_; }
    // Whether the pointer's button is held, and how many presses the stage has had: a
    // press's number tells its release from the release of a later press.
    bool buttonDown() const { return buttonDown_; }
    uint64_t pressCount() const { return pressCount_; }

    // Input from a backend, in stage coordinates. Each routes the runtime's pointer and
    // key events: the target is the topmost visible object under the pointer that takes
    // pointer events (the stage when none).
    void injectMouseMove(double x, double y);
    void injectMouseDown(double x, double y);
    void injectMouseUp(double x, double y);
    void injectMouseWheel(double x, double y, int delta);
    void injectKeyDown(uint32_t keyCode, uint32_t charCode, bool ctrl = false, bool shift = false, bool alt = false);
    void injectKeyUp(uint32_t keyCode, uint32_t charCode, bool ctrl = false, bool shift = false, bool alt = false);
    void injectTextInput(const std::string& utf8);
    // The object that would receive a pointer event at a stage point.
    InteractiveObject* hitTarget(double x, double y);

    // Two clicks on one object within this time make a double click.
    static constexpr int kDoubleClickMs = 500;

private:
    void updateOver(InteractiveObject* now);
    void pressFocus(InteractiveObject* target);
    void sendKey(const char* type, uint32_t keyCode, uint32_t charCode, bool ctrl, bool shift, bool alt);
    void keyEdit(uint32_t keyCode);
    int width_, height_, fullW_, fullH_;
    double frameRate_ = 24;
    std::weak_ptr<Object> focus_;
    std::weak_ptr<Object> pressed_;   // target of the last press
    std::weak_ptr<Object> over_;      // object under the pointer
    std::weak_ptr<Object> lastClick_; // for double clicks
    int lastClickTime_ = -100000;
    double pointerX_ = 0, pointerY_ = 0;
    bool buttonDown_ = false;
    uint64_t pressCount_ = 0;
};

}  // namespace rt
