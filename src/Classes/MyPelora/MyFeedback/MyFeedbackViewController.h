#pragma once

#include "Classes/ProductPage/PXReviewService.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

#include <memory>

// The feedback form (a 512 x 748 slide-in panel): four kinds of feedback to choose from, the
// feedback text and an optional contact (the signed-in shopper's phone prefilled), sent with
// "add_feedback" as "<system>_<model>_<version>_<client version>_<text>". The first tap on
// "确定" while the text is being typed only closes the keyboard. A good answer thanks the
// shopper and clears text and contact; a failed one keeps them. What the shopper writes never
// goes to a debug line. PXScreenFactory "MyFeedbackViewController". Main thread only.
class MyFeedbackViewController : public UIViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public UITextFieldDelegate,
                                 public UITextViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kTypeCount = 4;
    static constexpr double kTypeRowHeight = 44;
    static constexpr double kToastSeconds = 2.0;
    static constexpr double kMoveSeconds = 0.3;
    static constexpr double kRaisedCenterY = 70;
    static inline const QString kClientVersion = QStringLiteral("3.4.5");
    static inline const QString kCellIdentifier = QStringLiteral("FeedbackCell");
    static inline const QString kEmptyText = QStringLiteral("反馈内容不能为空");
    static inline const QString kNetworkText = QStringLiteral("网络错误，请稍后重试");
    static inline const QString kThanksText =
        QStringLiteral("感谢您宝贵的意见或建议，我们将不断改进，为您提供更好的服务！");

    static QString typeText(int row);
    // The text sent for the shopper's content: device, system, client version, then the content.
    static QString sentContent(const QString &content);

    explicit MyFeedbackViewController(QObject *parent = nullptr);
    ~MyFeedbackViewController() override;

    void viewDidLoad() override;
    void closePress();
    void btnPress();
    void feedbackDataDidLoad(const PXModelPtr &model);

    long selectedType() const { return selectedType_; }
    UITextView *textInputView() const { return textInputView_; }
    UITextField *numberField() const { return numberField_; }
    UILabel *FeedBackReminder() const { return FeedBackReminder_; }
    UITableView *tableView() const { return tableView_; }
    UIScrollView *mainScrollView() const { return mainScrollView_; }
    UIButton *confirmButton() const { return confirmButton_; }

    // UITableViewDataSource / UITableViewDelegate
    int tableViewNumberOfRowsInSection(UITableView *, int) override { return kTypeCount; }
    double tableViewHeightForRowAtIndexPath(UITableView *, const NSIndexPath &) override { return kTypeRowHeight; }
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView *scrollView) override;
    // UITextViewDelegate
    bool textViewShouldBeginEditing(UITextView *) override;
    void textViewDidBeginEditing(UITextView *) override;
    void textViewDidEndEditing(UITextView *) override;
    // UITextFieldDelegate (the contact field only)
    bool textFieldShouldBeginEditing(UITextField *field) override;
    bool textFieldShouldEndEditing(UITextField *field) override;
    bool textFieldShouldReturn(UITextField *field) override;

private:
    void buildInputs(double width);
    void moveForm(bool raised);

    QPointer<UITextField> numberField_;
    QPointer<UILabel> FeedBackReminder_;
    QPointer<UITextView> textInputView_;
    QPointer<UITableView> tableView_;
    long selectedType_ = 0;
    QPointer<UIScrollView> mainScrollView_;
    QPointer<UIButton> confirmButton_;
    std::shared_ptr<PXReviewService> feedbackService_;
};
