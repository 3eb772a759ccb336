#pragma once

// UIColor(pelora): colours from 0xRRGGBB integers. `colorWithHex(value)` gives alpha 1 and
// `colorWithHex(value, alpha)` the given alpha; bits above 23 are ignored. The functions live
// with the platform's colour helpers, so that platform widgets and the app share one version.
#include "platform/uikit/UIColor.h"
