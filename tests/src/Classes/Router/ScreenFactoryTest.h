#pragma once

#include "platform/uikit/UIViewController.h"

#include <QString>

namespace routertest {

// A screen with typed entry values, one of them read-only.
class TypedScreen : public UIViewController
{
    Q_OBJECT
    Q_PROPERTY(QString productID READ productID WRITE setProductID)
    Q_PROPERTY(bool backIsBack READ backIsBack WRITE setBackIsBack)
    Q_PROPERTY(int selectIndex READ selectIndex WRITE setSelectIndex)
    Q_PROPERTY(QString fixed READ fixed)
public:
    QString productID() const { return productID_; }
    void setProductID(const QString &id) { productID_ = id; ++setterCalls; }
    bool backIsBack() const { return backIsBack_; }
    void setBackIsBack(bool b) { backIsBack_ = b; ++setterCalls; }
    int selectIndex() const { return selectIndex_; }
    void setSelectIndex(int i) { selectIndex_ = i; ++setterCalls; }
    QString fixed() const { return QStringLiteral("fixed"); }
    int setterCalls = 0;

private:
    QString productID_;
    bool backIsBack_ = false;
    int selectIndex_ = 0;
};

class DerivedScreen : public TypedScreen
{
    Q_OBJECT
};

} // namespace routertest
