#pragma once

// What the reward-coupon pop-up's parts tell their owners. Owners are held weakly as QObjects
// and asked for the interface when a call is due, so a gone owner gets nothing.

#include <QObject>
#include <QPointer>

#include <memory>

class LQProductInfo2;
class PXRuzuzurLQProductList;
class UIGestureRecognizer;

// A coupon tile was tapped.
class PXGiftlistdelegate
{
public:
    virtual ~PXGiftlistdelegate() = default;
    virtual void setGiftProductInfo(const std::shared_ptr<LQProductInfo2> &coupon) = 0;
};

// A picture of the picture strip was tapped; curpage may lie beyond the strip's items.
class PXRuzuzurPromtiondelegate
{
public:
    virtual ~PXRuzuzurPromtiondelegate() = default;
    virtual void single(UIGestureRecognizer *gesture, int curpage) = 0;
};

// The category strip's answers.
class PXListgiftviewDelegete
{
public:
    virtual ~PXListgiftviewDelegete() = default;
    virtual void CouponProductInfo(const std::shared_ptr<PXRuzuzurLQProductList> &list) = 0;
    virtual void clickFilterBtnFinish(QObject *sender, const QString &cid) = 0;
};

// The interface of a weakly held owner; null when it is gone or does not answer it.
template <class Interface>
Interface *ruzuzurDelegate(const QPointer<QObject> &owner)
{
    return dynamic_cast<Interface *>(owner.data());
}
