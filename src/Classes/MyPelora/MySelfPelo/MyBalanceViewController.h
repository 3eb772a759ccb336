#pragma once

#include "Classes/MyPelora/MySelfPelo/GuessYouLikeViewController.h"
#include "PXEngine/OldService/PXUserService/PXCustInfo.h"
#include "PXEngine/OldService/PXUserService/PXUserService.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

// The balance page of the second personal centre: the account balance from "get_cust_info"
// (asked once, when the view loads), a note on how the balance is used, and the guess-you-like
// list with the "相关推荐" header below. PXScreenFactory "MyBalanceViewController". Main thread
// only.
class MyBalanceViewController : public UIViewController
{
    Q_OBJECT
public:
    static constexpr double kToastSeconds = 2.0;
    static inline const QString kFailText = QStringLiteral("帐户余额获取失败，请稍后重试");
    static constexpr double kGuessTop = 130;

    explicit MyBalanceViewController(QObject *parent = nullptr);
    ~MyBalanceViewController() override;

    void viewDidLoad() override;
    void getData();
    void custInfoDidLoad(const PXModelPtr &model);
    void updateguessView();

    UILabel *labelnumber() const { return labelnumber_; }
    UILabel *note() const { return note_; }
    GuessYouLikeViewController *guessylikeContrler() const { return guessylikeContrler_; }

private:
    QPointer<UILabel> labelnumber_;
    QPointer<UILabel> note_;
    std::shared_ptr<PXUserService> infoService_;
    std::shared_ptr<PXCustInfo> custInfo_;
    QPointer<GuessYouLikeViewController> guessylikeContrler_;
};
