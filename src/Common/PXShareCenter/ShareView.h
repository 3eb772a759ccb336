#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

class CommonProduct;
class UIButton;

// The product page's share panel: a box titled "分享到" with the Sina Weibo and Tencent Weibo
// buttons that slides in at the top right of the page over a dimmed background. A button (on
// touch-down) hands the product to the share dispatch (PXShareCenter), which pushes the
// authorization or compose screen onto the panel's stack above the page; the panel stays open.
// A single tap anywhere else on the panel asks the page to close it (its tool-bar action 2).
// Created, shown and closed by the product page each time; never reused. Main thread only.
class ShareView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kBoxWidth = 215;
    static constexpr double kBoxHeight = 150;
    enum ButtonTag { SinaButtonTag = 1, TencentButtonTag = 2 };

    explicit ShareView(const QRectF &frame = QRectF());
    ~ShareView() override;

    void setProductInfo(const std::shared_ptr<CommonProduct> &product) { productInfo_ = product; }
    const std::shared_ptr<CommonProduct> &productInfo() const { return productInfo_; }
    void setImageshare(const UIImage &image) { imageshare_ = image; }
    // The presenting screen (not owned): it is asked to close the panel through its tool-bar
    // action 2, when it has one (a product page).
    void setSuperviewcontrler(QObject *controller) { superviewcontrler_ = controller; }

    void showshareview(const QRectF &unused = QRectF());
    void closeshareView();
    void actionBtn(UIButton *sender);
    void tapActionAtPoint(const QPointF &point);

    UIView *bgview() const { return bgview_; }
    UIView *backView() const { return backView_; }

    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

private:
    void updateView();

    std::shared_ptr<CommonProduct> productInfo_;
    UIImage imageshare_;
    QPointer<UIView> bgview_;
    QPointer<UIView> backView_;
    QPointer<QObject> superviewcontrler_;
};
