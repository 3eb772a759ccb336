#pragma once

#include <QString>
#include <QVariantMap>

class CommonProduct;
class UITableViewCell;

// What the older cart and order-flow cells ask of the screen that shows them. Each call has a
// default that does nothing, so an owner answers only what it needs. The cells do not own their
// owner; an owner that is a QObject (a screen) is forgotten when it goes, so a late call reaches
// nobody. Main thread only.
class PXCartLegacyCellOwner
{
public:
    virtual ~PXCartLegacyCellOwner() = default;
    // A cart cell's count changed to `count` (minus, plus or typed).
    virtual void multiUpdateCartFormCell(CommonProduct *product, const QString &count)
    {
        Q_UNUSED(product);
        Q_UNUSED(count);
    }
    // Editing of a cell's count field began (the cell) or ended (nullptr).
    virtual void shouldChangeContentOffset(UITableViewCell *cell) { Q_UNUSED(cell); }
    // The shop cart cell's typed count.
    virtual void shouldMultiUpdateCart(CommonProduct *product, const QString &count)
    {
        Q_UNUSED(product);
        Q_UNUSED(count);
    }
    virtual void payButtonPressed() {}
    virtual void shouldShowMainView() {}
    virtual void shouldActionClose() {}
    virtual void shouldGetOrder(const QString &orderID) { Q_UNUSED(orderID); }
    virtual void modifyAddress(const QVariantMap &address) { Q_UNUSED(address); }
    virtual void deleteAddress(const QVariantMap &address) { Q_UNUSED(address); }
};
