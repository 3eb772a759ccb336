#pragma once

#include <QtGlobal>

// The actions of the left tool bar. They also key the root screen's navigation stacks, and
// travel as plain 32-bit integers (notifications, link data), so they stay integers here.
using ToolBarAction = qint32;

inline constexpr ToolBarAction ToolBarActionHome = 1;           // home stack
inline constexpr ToolBarAction ToolBarActionSearch = 2;         // search panel (toggles)
inline constexpr ToolBarAction ToolBarActionCategory = 3;       // category stack
inline constexpr ToolBarAction ToolBarActionMyPelora = 5;       // personal-centre stack (signed in)
inline constexpr ToolBarAction ToolBarActionHistory = 6;        // browsing-history slide-in panel
inline constexpr ToolBarAction ToolBarActionAbout = 7;          // about panel (toggles)
inline constexpr ToolBarAction ToolBarActionBack = 10;          // pops the shown stack by one
inline constexpr ToolBarAction ToolBarActionSearchResult = 12;  // keyword results stack (no button)
inline constexpr ToolBarAction ToolBarActionCart = 40;          // cart stack
