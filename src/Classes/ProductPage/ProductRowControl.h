#pragma once

#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImage.h"

// A tap-only row of the product body (a promotion row, the delivery row): the row itself takes
// the taps and shows the pressed grey of the page's row buttons under its parts, so a row needs
// no button of its own. Its parts (a drawing sheet, labels) take no touches. The body makes it
// and keeps the row's data on it (the promotion a tap opens). Main thread only.
class ProductRowControl : public UIControl
{
    Q_OBJECT
public:
    explicit ProductRowControl(const QRectF &frame);

    void setRowData(const PXJson &data) { rowData_ = data; }
    const PXJson &rowData() const { return rowData_; }

protected:
    void paintContent(QPainter *painter) override;

private:
    // Drawn over the bounds while pressed (or selected or disabled), as a button's background
    // picture of one pixel is.
    UIImage pressed_;
    PXJson rowData_;
};
