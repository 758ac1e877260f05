// Work off the main thread. A job runs on a thread of its own and hands what it made to
// the main thread with Runtime::post; it never touches the display list or anything the
// main thread owns. Jobs still running when the program ends are waited for.
#pragma once
#include <functional>

namespace rt {

void runInBackground(std::function<void()> job);

}  // namespace rt
