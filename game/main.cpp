// Until the game exists, the program runs the engine root in a window with the demo of
// game/demo: the maker's splash, then a ball board to tap on.
#include "game/demo/DemoApp.h"
#include "platform/render.h"
#include "platform/startup.h"

int main() {
    if (!rt::checkSurroundings()) return 1;
    rt::SdlBackend backend("Glimmora II", demo::STAGE_WIDTH, demo::STAGE_HEIGHT);
    if (!backend.ok()) return 1;
    auto app = demo::start();
    backend.run();
    app.stop();
    return 0;
}
