#include "engine/loader/Zyfo_AbstractLoaderProgress.h"

void Zyfo_AbstractLoaderProgress::construct() {
    rt::Object::construct();
    create();
}
