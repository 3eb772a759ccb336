#pragma once

#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurListView.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyTaskView.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

class PXRuzuzurService;

// The shopper's own Ruzuzur page (784 x 748): the totals strip (all points and points not yet
// credited, "get_cust_yb", asked at creation) with the button "进入元宝福利社" into the rewards
// home ("mybenefits://"), the task strip (MyTaskView) and the account part (MyRuzuzurListView).
// Nothing in the app opens it; an opener creates it and shows it. Its requests are cancelled
// when it goes. Main thread.
class MyRuzuzurViewController : public UIViewController
{
    Q_OBJECT
public:
    static constexpr double kWidth = 784;
    static constexpr double kHeight = 748;
    static constexpr qint64 kBenefitsLogPage = 1037;
    static inline const QString kBenefitsLink = QStringLiteral("mybenefits://");

    MyRuzuzurViewController();
    ~MyRuzuzurViewController() override;

    void loadView() override;
    void viewDidLoad() override;

    void getMyNumberCCount();
    void myDataDidLoad(const PXModelPtr &model);
    // Not used by the page's own flow: the sign-on state it shows comes from the sign-on card.
    void getMySignonStatus();
    void mySignonStatusDidLoad(const PXModelPtr &model);
    void btnPress();

    UILabel *labelybaototal() const { return labelybaototal_; }
    UILabel *labelnumbertotal() const { return labelnumbertotal_; }
    UIButton *benefitsButton() const { return benefitsButton_; }
    MyTaskView *mytaskview() const { return mytaskview_; }
    MyRuzuzurListView *mylistview() const { return mylistview_; }

private:
    QPointer<UILabel> labelybaototal_;
    QPointer<UILabel> labelnumbertotal_;
    QPointer<UIButton> benefitsButton_;
    std::shared_ptr<PXRuzuzurService> getMyCountService_;
    std::shared_ptr<PXRuzuzurService> getMyStatusService_;
    QPointer<MyTaskView> mytaskview_;
    QPointer<MyRuzuzurListView> mylistview_;
};
