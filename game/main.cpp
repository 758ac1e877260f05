// Until the engine root exists, the program shows a small demo stage in the window.
#include "platform/library.h"
#include "platform/render.h"
#include "platform/runtime.h"

using namespace rt;

namespace {

void buildDemo(Stage& stage) {
    auto bg = make<Shape>();
    bg->graphics().beginLinearGradientFill({{0, 0x10204A, 1}, {1, 0x3A1458, 1}}, 0, 0, 0, 640);
    bg->graphics().drawRect(0, 0, 960, 640);
    bg->graphics().endFill();
    stage.addChild(bg);

    const uint32_t colors[] = {0xE53935, 0xFDD835, 0x43A047, 0x1E88E5, 0x8E24AA};
    for (int i = 0; i < 5; ++i) {
        auto ball = make<Shape>();
        ball->graphics().lineStyle(3, 0xFFFFFF, 0.8);
        ball->graphics().beginFill(colors[i]);
        ball->graphics().drawCircle(0, 0, 36);
        ball->graphics().endFill();
        ball->setX(200 + i * 140);
        ball->setY(420);
        stage.addChild(ball);
    }
    auto panel = make<Shape>();
    panel->graphics().beginFill(0x000000, 0.35);
    panel->graphics().drawRoundRect(180, 80, 600, 150, 40, 40);
    panel->graphics().endFill();
    stage.addChild(panel);

    auto title = make<TextField>();
    TextFormat f;
    f.font = "BankGothic";
    f.size = 64;
    f.color = 0xFFFFFF;
    f.align = TextAlign::CENTER;
    title->setDefaultTextFormat(f);
    title->setWidth(600);
    title->setHeight(90);
    title->setX(180);
    title->setY(90);
    title->setText("GLIMMORA II");
    stage.addChild(title);

    auto sub = make<TextField>();
    TextFormat g;
    g.font = "Cooper Black";
    g.size = 28;
    g.color = 0xFFD54F;
    g.align = TextAlign::CENTER;
    sub->setDefaultTextFormat(g);
    sub->setWidth(600);
    sub->setHeight(40);
    sub->setX(180);
    sub->setY(175);
    sub->setHtmlText("Platform demo &#8212; <font color=\"#FFFFFF\">click the star</font>");
    stage.addChild(sub);

    auto lib = std::make_shared<ArtLibrary>();
    if (lib->loadFile(assetsDir() + "/demo/demo.xml")) {
        static std::shared_ptr<ArtLibrary> keep = lib;  // clips make their children from it
        if (auto star = lib->createClip("Demo_Star")) {
            star->setX(480);
            star->setY(300);
            stage.addChild(star);
            std::weak_ptr<MovieClip> weak = star;
            star->addEventListener(MouseEvent::CLICK, star.get(), [weak](Event&) {
                if (auto s = weak.lock()) s->isPlaying() ? s->stop() : s->play();
            });
        }
    }
}

}  // namespace

int main() {
    registerFonts(assetsDir() + "/fonts");
    SdlBackend backend("Glimmora II", 960, 640);
    if (!backend.ok()) return 1;
    buildDemo(*Runtime::instance().stage());
    backend.run();
    return 0;
}
