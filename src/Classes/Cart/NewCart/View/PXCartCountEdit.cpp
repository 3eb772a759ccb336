/*
 * Applies a cart line's count rules: reads the stock and package limits from the line and its
 * collect group, judges a typed count against them, and builds and sends the change request.
 * commitTypedCount ties these together. It takes the line and minimum from the field and gets a
 * verdict. It shows a toast and restores the count on a refusal, or calls saveCount for a good
 * count. saveCount posts through PXCartRequestQueue and handles the answer in a callback, so the
 * field shows the line's present count until the cart reloads.
 */
#include "Classes/Cart/NewCart/View/PXCartCountEdit.h"

#include "Classes/Cart/NewCart/Common/PXCartCollectGroup.h"
#include "Classes/Cart/NewCart/Common/PXCartCountEditMaxLimit.h"
#include "Classes/Cart/NewCart/Common/PXCartProduct.h"
#include "Classes/Cart/NewCart/Common/PXCartRequestQueue.h"
#include "Classes/Cart/NewCart/Common/PXCartStorage.h"
#include "Classes/Cart/NewCart/Common/PXCartValues.h"
#include "Classes/Cart/NewCart/Common/PXPromotion.h"
#include "Classes/Cart/NewCart/View/UITextField+PXCartNumTextField.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UITextField.h"

#include <QPointer>

namespace {
constexpr double kCountEditErrorSeconds = 2;
constexpr double kCountEditLimitSeconds = 3;

const PXCartCollectGroup *countEditPackageGroup(const PXCartProduct *line)
{
    // Returns the line's collect group only when it is a package; any other group, or none, gives
    // null.
    const auto *collect = line ? qobject_cast<const PXCartCollectGroup *>(line->collectGroup()) : nullptr;
    return collect && collect->isPackage() ? collect : nullptr;
}

// A whole number of the text, the way the count field is read ("12" 12, "-3" -3, "" 0).
qint64 countEditNumber(const QString &text)
{
    return pxIntegerValue(text.trimmed());
}
} // namespace

std::optional<quint64> PXCartCountEdit::stockLimit(const PXCartProduct *line)
{
    if (!line)
        return std::nullopt;
    const QString stock = line->stock().trimmed();
    bool ok = false;
    const qint64 value = stock.toLongLong(&ok);
    // Text that does not parse or fails cartValidText means no stock figure at all, not a stock of
    // 0.
    if (!ok || !cartValidText(stock))
        return std::nullopt;
    // Negative stock clamps to 0: "-5" gives 0, so any positive count is then over stock.
    return quint64(qMax<qint64>(0, value));
}

quint64 PXCartCountEdit::packageLimit(const PXCartProduct *line)
{
    const PXCartCollectGroup *package = countEditPackageGroup(line);
    if (!package || !package->promotion())
        return 0;
    // A missing or negative max_limit_buy gives 0, which callers read as no package limit.
    return quint64(qMax<qint64>(0, pxIntegerValue(package->promotion()->max_limit_buy())));
}

QList<std::shared_ptr<PXCartCountEditMaxLimit>> PXCartCountEdit::limits(const PXCartProduct *line)
{
    QList<std::shared_ptr<PXCartCountEditMaxLimit>> items;
    // Stock comes first, then package; a line with neither gives an empty list.
    if (const auto stock = stockLimit(line))
        items << PXCartCountEditMaxLimit::maxLimit(*stock, QString::fromLatin1(kStockIdentifier));
    if (const quint64 package = packageLimit(line))
        items << PXCartCountEditMaxLimit::maxLimit(package, QString::fromLatin1(kPackageIdentifier));
    return items;
}

PXCartCountVerdict PXCartCountEdit::verdict(const QString &text, qint64 minimum, const PXCartProduct *line)
{
    const qint64 q = countEditNumber(text);
    // Checked first: "0" with a field tag of 1 is BelowMinimum.
    if (q < minimum)
        return PXCartCountVerdict::BelowMinimum;
    const quint64 package = packageLimit(line);
    // With a package limit of 5 and text "6" the verdict is OverPackage, even if the stock is
    // below 6 too.
    if (package != 0 && qint64(package) < q)
        return PXCartCountVerdict::OverPackage;
    const auto stock = stockLimit(line);
    if (stock && qint64(*stock) < q)
        return PXCartCountVerdict::OverStock;
    // Empty text reads as 0, so it gets here only when 0 passes the minimum and every limit.
    if (text.trimmed().isEmpty())
        return PXCartCountVerdict::Empty;
    return PXCartCountVerdict::Save;
}

QString PXCartCountEdit::itemIds(const PXCartProduct *line, const QString &countText)
{
    if (!line)
        return QString();
    const PXCartCollectGroup *package = line->isPackageProduct() ? countEditPackageGroup(line) : nullptr;
    if (!package)
        return QStringLiteral("%1.%2").arg(line->cart_product_item_id(), countText);
    QString ids;
    for (const auto &member : package->products())
        ids += QStringLiteral("%1.%2,").arg(member->cart_product_item_id(), countText);
    return ids;
}

void PXCartCountEdit::saveCount(const PXCartProduct *line, const QString &countText, UIView *toastView, int errorToastType)
{
    if (!line)
        return;
    // Held weakly so that a view destroyed before the answer gets no toast.
    QPointer<UIView> toastHome(toastView);
    PXCartRequestQueue::sendChange(QStringLiteral("cart_update_item_count"),
                                   {{QStringLiteral("item_ids"), itemIds(line, countText)}, {QStringLiteral("batch_ids"), QString()}},
                                   [toastHome, errorToastType](const PXJson &answer) {
                                       // A non-object answer is ignored: no reload and no toast.
                                       if (!answer.isObject())
                                           return;
                                       if (pxIntValue(cartText(answer, "errorCode")) == 0) {
                                           // errorCode 0 reloads every cart storage and shows no
                                           // toast.
                                           PXCartStorage::cartNeedReload();
                                           return;
                                       }
                                       // A row re-bound meanwhile is only the toast's home.
                                       if (toastHome)
                                           PXPadToast::showToastFromView(toastHome, errorToastType, cartText(answer, "errorMsg"),
                                                                         kCountEditErrorSeconds);
                                   });
}

bool PXCartCountEdit::returnAsksDelete(const QString &text)
{
    // "" and texts like "00" or "05" give false; "0" gives true.
    if (text.isEmpty() || (text.size() >= 2 && text.startsWith(QLatin1Char('0'))))
        return false;
    return countEditNumber(text) == 0;
}

void PXCartCountEdit::askDelete(const std::shared_ptr<PXCartProduct> &line)
{
    if (!line)
        return;
    // The action copies the shared_ptr, so the line stays alive as long as that action does.
    PXAlertView::callAlert(QString(), QString::fromUtf8(kDeleteQuestion), line.get(), QString::fromUtf8(kDeleteTitle),
                           [line] { line->removeSelf(); }, QString::fromUtf8(kCancelTitle), [] {});
}

PXCartCountVerdict PXCartCountEdit::commitTypedCount(UITextField *field, UIView *toastView)
{
    if (!field)
        return PXCartCountVerdict::Empty;
    const std::shared_ptr<PXCartProduct> line = productPtr(field);
    const QString text = field->text();
    const PXCartCountVerdict v = verdict(text, field->tag(), line.get());
    // Taken before any change to restore the field after an over-limit refusal; empty when the
    // field has no line.
    const QString lineCount = line ? QString::number(line->count()) : QString();
    switch (v) {
    case PXCartCountVerdict::BelowMinimum:
        // This refusal leaves the typed text in the field.
        PXPadToast::showToastFromView(toastView, PXToastTypeSuccess, QString::fromUtf8(kBelowMinimumText), kCountEditErrorSeconds);
        break;
    case PXCartCountVerdict::OverPackage:
        PXPadToast::showToastFromView(toastView, PXToastTypeWarning, QString::fromUtf8(kOverPackageText), kCountEditLimitSeconds);
        field->setText(lineCount);
        break;
    case PXCartCountVerdict::OverStock:
        PXPadToast::showToastFromView(toastView, PXToastTypeWarning, QString::fromUtf8(kOverStockText), kCountEditLimitSeconds);
        field->setText(lineCount);
        break;
    case PXCartCountVerdict::Empty:
        break;
    case PXCartCountVerdict::Save:
        // A refusal from the server shows a fail toast; the field then shows the line's current
        // count until the reload replaces it.
        saveCount(line.get(), text, toastView, PXToastTypeFail);
        if (line)
            field->setText(line->product_count());
        break;
    }
    return v;
}
