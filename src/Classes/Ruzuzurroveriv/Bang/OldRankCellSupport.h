#pragma once

// What the five cells of the earlier rank and promotion list layout share: the owner that a
// touched cell tells, the name fitting, the picture view, the colours, and the price and
// discount texts, worked out in integer cents from the records' decimal texts.

#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <memory>

class CommonProduct;
class ProductInfoNew;

// The screen that shows one of the old cells; a touched cell asks it to open the product.
class OldRankCellOwner
{
public:
    virtual ~OldRankCellOwner() = default;
    virtual void shouldShowProductInfo(const std::shared_ptr<CommonProduct> &product) { Q_UNUSED(product); }
    virtual void shouldShowProductInfo(const std::shared_ptr<ProductInfoNew> &product) { Q_UNUSED(product); }
};

inline const QColor kOldRankText(50, 50, 50);
inline const QColor kOldRankRed(255, 70, 60);
inline constexpr double kOldRankFontSize = 14;
inline const QString kOldRankSelectedPicture = QStringLiteral("liebiao_pre.png");
inline const QString kOldRankFiveStarType = QStringLiteral("List5s");

// `sign` and the cents as "%0.2f" prints them: 1230 -> "12.30"; a text that starts with no
// number, a negative one or one beyond the range is no price and shows the unavailable wording
// alone (the app's one price reading, pxPriceShown).
QString oldRankPrice(const QString &text, QStringView sign = {});
// The discount of `kill` against `market` as "%.1f折" with every ".0" removed ("5折",
// "7.5折"), both read as prices (pxPriceCents): empty when either is no price (missing, no
// number, negative or beyond the range), when the market price is 0, and when the discount's
// tenths would leave the amounts' range.
QString oldRankDiscount(const QString &kill, const QString &market);
// Whether a list type is the five-star ranking (any case).
bool oldRankIsFiveStar(const QString &topType);

// The record's name on at most two lines: the label keeps its width and takes the height of
// the text's two-line rectangle; centred when the name fits one line, else left aligned.
void oldRankFitName(UILabel *label, const QString &name);
// A label in the system font of 14 points, `colour` also when highlighted.
void oldRankStyle(UILabel *label, const QColor &colour);
// The picture view of a cell, made on first use into `picture` (clear ground, a 1-point border
// in white 0.8 at `alpha`, added to `parent`), loading `url` with a spinner.
void oldRankPicture(QPointer<PXImageView> &picture, UIView *parent, const QRectF &frame, const QString &url,
                    double alpha = 1);
// The selected-row background: the bundle picture "liebiao_pre.png" in a view of `frame`.
UIView *oldRankSelectedBackground(const QRectF &frame);
