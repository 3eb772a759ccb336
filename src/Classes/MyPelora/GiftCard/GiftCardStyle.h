#pragma once

// What the coupon screen, the gift-card screen and their panels share: colours, the column
// band above both lists, the four columns of a list row, the size of the slide-in panels, and
// the money texts of coupons and cards.

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QColor>
#include <QRectF>
#include <QString>

class UIViewController;

namespace GiftCardStyle {

inline const QColor kRed{255, 70, 60};
inline const QColor kDark{51, 51, 51};
inline const QColor kText{50, 50, 50};
inline const QColor kGrey{150, 150, 150};
inline const QColor kLine{230, 230, 230};
inline const QColor kRowLine{220, 220, 220};
inline const QColor kBand{250, 250, 250};

// The state of a coupon or card drawn in the strong colours; every other one is grey.
inline const QString kUsableState = QStringLiteral("可用");
// A coupon sorted among the usable ones (but drawn grey).
inline const QString kEndingState = QStringLiteral("即将到期");
// A balance the server sends for nothing left.
inline const QString kBareYuanSign = QStringLiteral("￥");

constexpr double kRowHeight = 45;
constexpr double kBandHeight = 45;
constexpr double kPanelTitleBarHeight = 49;
constexpr double kArrowY = 16;
inline const QSizeF kArrowSize{7, 13};

// The four columns of the band and of a row: end date, face value, balance, state.
enum Column { DateColumn, FaceColumn, BalanceColumn, StateColumn, ColumnCount };
inline constexpr double kColumnX[ColumnCount] = {60, 270, 415, 585};
inline const QString kColumnTitle[ColumnCount] = {QStringLiteral("到期时间"), QStringLiteral("面值"),
                                                  QStringLiteral("余额"), QStringLiteral("状态")};
constexpr double kBandTitleY = 10;
inline const QSizeF kBandTitleSize{64, 25};
constexpr double kCellLabelY = 10;
inline const QSizeF kCellLabelSize{150, 25};

UILabel *makeLabel(const QRectF &frame, double fontSize, const QColor &colour, const QString &text = QString(),
                   NSTextAlignment alignment = NSTextAlignment::Left);
UIView *makeLine(const QRectF &frame, const QColor &colour);

// The column band above a list, `width` wide: RGB(250, 250, 250) with 1-point lines at top and
// bottom and the four column titles.
UIView *makeColumnBand(double width);

// A panel's white title bar (49 points, the 18-point centred title in `titleFrame`, the close
// button at (20, 15)) and the 1-point line under it, across `panel`; returns the close button
// (its action is the caller's).
UIButton *addPanelTitleBar(UIView *panel, const QRectF &titleFrame, const QString &title);

// The four labels of a list row and its arrow at `arrowX`, added to `cell`'s content; their
// tags are kCellLabelTagBase + Column.
constexpr int kCellLabelTagBase = 1601520100;
void addRowColumns(UIView *content, double arrowX);
UILabel *rowColumn(UIView *content, Column column);
// Fills the row's columns; a column whose text is null or empty keeps what it showed.
// `usable` picks the strong colours.
void fillRowColumns(UIView *content, const QString (&texts)[ColumnCount], bool usable);

// Whether a coupon's face value or balance reads as money: not given (empty), the bare yuan
// sign (nothing left), or a price after one optional leading yuan sign (pxPriceCents). A negative
// amount or a text that is no amount does not.
bool amountReads(const QString &amount);
// The face value column: the text as the mall sends it when it reads, the unavailable wording
// when it does not (empty stays empty, so the column keeps what it showed).
QString faceColumnText(const QString &faceValue);
// The balance column: "¥ 0" for a balance that is the bare yuan sign, otherwise as the face
// value column.
QString balanceColumnText(const QString &money);

// A gift card's balance in its detail panel: "￥0" when the amount (after a leading yuan sign)
// is 0 in whole cents or is the bare yuan sign (nothing left, as the list shows it), the card's
// own text for any other amount, the unavailable wording for a text that is no amount (as in the
// list); empty stays empty.
QString giftCardBalanceText(const QString &remainValue);
// A coupon's face value or balance (`balance`) in its detail panel, read as the list's columns
// read it: "¥" and the figure as the mall sends it (after the one yuan sign it may start with,
// so the sign is not doubled); a balance of the bare yuan sign is nothing left, "¥0"; what does
// not read as money, or is not given, shows the unavailable wording.
QString couponDetailAmountText(const QString &amount, bool balance);

// The frame of a slide-in panel: half as wide as the root screen's view, as high as `opener`'s
// view. Panels build their view in it, so their layout never depends on a later resize.
QRectF panelFrame(UIViewController *opener);
// Opens a slide-in panel at the right edge; its view grows with the slide layer.
void presentPanel(UIViewController *panel);
// The 768 x 748 view of a content screen of the personal centre.
inline const QRectF kScreenFrame{0, 0, 768, 748};

} // namespace GiftCardStyle
