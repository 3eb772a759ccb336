#pragma once

#include "PXEngine/OldService/PXUserService/PXCustInfo.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>
#include <optional>

// The points page of the second personal centre: the shopper's points from "get_cust_info"
// beside the title, and the two points rules below. The figure is asked for every time the page
// is about to appear; a failed request leaves it as it was. PXScreenFactory
// "MyScoreViewController". Main thread only.
class MyScoreViewController : public UIViewController
{
    Q_OBJECT
public:
    static constexpr double kToastSeconds = 2.0;
    static inline const QString kFailText = QStringLiteral("帐户积分获取失败，请稍后重试");

    explicit MyScoreViewController(QObject *parent = nullptr);
    ~MyScoreViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getData();
    void custInfoDidLoad(const PXModelPtr &model);

    // A figure above 100000 in units of ten thousand with two decimals ("12.35万"); nothing for
    // smaller figures, texts that start with no number and figures beyond the range of money.
    // The amount the text starts with is read as decimal text, so 100000 stays 100000 and
    // 100000.5 becomes "10.00万".
    static std::optional<QString> wanText(const QString &figure);

    UILabel *labelnumber() const { return labelnumber_; }
    UILabel *labelon() const { return labelon_; }
    UILabel *pendingCaption() const { return pendingCaption_; }
    std::shared_ptr<PXCustInfo> custInfo() const { return custInfo_; }

private:
    QPointer<UILabel> labelon_;
    QPointer<UILabel> labelnumber_;
    QPointer<UILabel> pendingCaption_;
    std::shared_ptr<PXUserService> infoService_;
    std::shared_ptr<PXCustInfo> custInfo_;
};
