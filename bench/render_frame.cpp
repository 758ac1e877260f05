// One 960x640 frame of a busy play screen: 150 ball bitmaps, 120 tiles, 6 text fields and
// 10 vector shapes, drawn into a frame picture that is kept between frames (as the SDL
// backend does). Plain, and with every ball scaled and rotated.
#include <benchmark/benchmark.h>

#include "platform/render.h"
#include "platform/runtime.h"

using namespace rt;

namespace {

struct Scene {
    std::shared_ptr<Sprite> root = make<Sprite>();
    std::vector<std::shared_ptr<Bitmap>> balls;
    std::shared_ptr<BitmapData> frame = BitmapData::create(960, 640, false, 0xFF000000);

    Scene() {
        // A ball picture with soft edges, and a tile picture.
        auto ballArt = make<Shape>();
        ballArt->graphics().beginFill(0xE53935);
        ballArt->graphics().drawCircle(24, 24, 22);
        ballArt->graphics().endFill();
        auto ballData = BitmapData::create(48, 48, true, 0);
        ballData->draw(*ballArt);
        auto tileData = BitmapData::create(56, 56, true, 0xFF223344);
        for (int i = 0; i < 56; ++i) tileData->setPixel32(i, i, 0xFF8899AA);

        for (int i = 0; i < 120; ++i) {
            auto t = make<Bitmap>(tileData);
            t->setX(20 + (i % 15) * 58);
            t->setY(80 + (i / 15) * 58);
            root->addChild(t);
        }
        for (int i = 0; i < 150; ++i) {
            auto b = make<Bitmap>(ballData, true);
            b->setX(10 + (i % 17) * 55);
            b->setY(60 + (i / 17) * 60);
            root->addChild(b);
            balls.push_back(b);
        }
        for (int i = 0; i < 10; ++i) {
            auto s = make<Shape>();
            s->graphics().lineStyle(2, 0xFFFFFF);
            s->graphics().beginFill(0x000000, 0.4);
            s->graphics().drawRoundRect(0, 0, 160, 40, 12, 12);
            s->graphics().endFill();
            s->setX(10 + i * 94);
            s->setY(8);
            root->addChild(s);
        }
        for (int i = 0; i < 6; ++i) {
            auto tf = make<TextField>();
            TextFormat f;
            f.font = "BankGothic";
            f.size = 22;
            f.color = 0xFFFFFF;
            tf->setDefaultTextFormat(f);
            tf->setWidth(200);
            tf->setHeight(30);
            tf->setX(20 + i * 150);
            tf->setY(12);
            tf->setText("Score: " + std::to_string(12345 * (i + 1)));
            root->addChild(tf);
        }
    }

    void draw() {
        std::fill(frame->data(), frame->data() + 960 * 640, 0xFF000000u);
        renderDisplayObject(*root, *frame, Matrix{}, true, true);
    }
};

void BM_FramePlain(benchmark::State& state) {
    Scene sc;
    sc.draw();  // the first frame rasterises the text and shapes
    for (auto _ : state) {
        sc.draw();
        benchmark::DoNotOptimize(sc.frame->data());
    }
}
BENCHMARK(BM_FramePlain)->Unit(benchmark::kMillisecond);

void BM_FrameBallsScaledAndRotated(benchmark::State& state) {
    Scene sc;
    int n = 0;
    for (auto& b : sc.balls) {
        b->setScaleX(0.8 + (n % 5) * 0.1);
        b->setScaleY(0.8 + (n % 5) * 0.1);
        b->setRotation(n * 7 % 360);
        ++n;
    }
    sc.draw();
    int frame = 0;
    for (auto _ : state) {
        for (auto& b : sc.balls) b->setRotation(b->rotation() + 3);  // they keep turning
        ++frame;
        sc.draw();
        benchmark::DoNotOptimize(sc.frame->data());
    }
}
BENCHMARK(BM_FrameBallsScaledAndRotated)->Unit(benchmark::kMillisecond);

}  // namespace
