#pragma once

// The order screens' world (the order list, the order detail): the order tests' world on a
// window with a root screen.

#include "src/Classes/Main/ScreenTestSupport.h"
#include "src/PXEngine/OldService/PXOrderService/OrderTestSupport.h"

using OrderScreenTest = ScreenTest<OrderTest>;
