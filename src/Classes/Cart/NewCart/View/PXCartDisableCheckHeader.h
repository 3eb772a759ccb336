#pragma once

#include "Classes/Cart/NewCart/View/PXCartHeader.h"

#include <QPointer>
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"


// The header of the lines that cannot be bought here: "以下商品暂时不可购买" and the
// "清空失效商品" button, which clears every such line after the shopper confirms. The tap is
// logged whether or not the shopper confirms. Main thread only.
class PXCartDisableCheckHeader : public PXCartHeader
{
    Q_OBJECT
public:
    static constexpr const char *kCaption = "以下商品暂时不可购买";
    static constexpr const char *kClearTitle = "清空失效商品";
    static constexpr const char *kClearQuestion = "要清空暂时不可购买的商品？";
    static constexpr int kLogCode = 1023;
    static constexpr int kLogEvent = 6409;

    PXCartDisableCheckHeader(const QRectF &frame, const std::shared_ptr<PXCartGroup> &group);

    UILabel *caption() const { return caption_.data(); }
    UIButton *clearButton() const { return clear_.data(); }

    void clearProductClicked();
    void clearProducts();

private:
    QPointer<UILabel> caption_;
    QPointer<UIButton> clear_;
};
