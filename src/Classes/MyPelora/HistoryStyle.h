#pragma once

// The look shared by the browsing-history panel, its rows and its empty views.

#include <QColor>
#include <QSizeF>

namespace HistoryStyle {

inline const QSizeF kPageSize{512, 704};
inline const QColor kRed{255, 70, 60};
inline const QColor kText{50, 50, 50};
inline const QColor kTabGrey{70, 70, 70};
inline const QColor kGrey{150, 150, 150};
inline const QColor kBorder{220, 220, 220};
inline const QColor kLine{235, 235, 235};

} // namespace HistoryStyle
