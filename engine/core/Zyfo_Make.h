// The engine's two-phase construction.
//
// An engine base class that runs overridable set-up hooks from its constructor (a
// state's create, a window's or sprite's create, a game manager's initialice) does so in
// construct(), never in its C++ constructor. Objects of such classes are built only with
// zyfo::make<T>(...), which runs the C++ constructors (field initialisers and whatever a
// class sets before handing over to its base) and then construct(). An override of
// construct() calls its base's construct() first and then runs the rest of its own
// constructor body, so hooks dispatch to the most-derived class in the binding order.
#pragma once
#include "platform/object.h"

namespace zyfo {
using rt::make;
}  // namespace zyfo
