#pragma once

#include "Common/PXShareCenter/PXShareCenter.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>


// The compose screen of a microblog share: the product (picture, name, price), a text box with
// the remaining-length counter, and the signed-in account (avatar, name, "切换帐号"). "提交" joins
// the typed text, the product name and the link, escapes it and posts it through the service's
// engine on the global pool; the result comes back on the main queue ("发送成功", then the
// screen closes 2 seconds later, or "发送失败"). One post runs at a time: taps while a post
// runs are ignored.
//
// Lengths are weighted as the services count them: GB 18030 bytes / 2, rounded up (a Chinese
// character 1, two ASCII characters 1), the byte lengths taken from ICU's GB 18030 converter. The budget is 130 minus the product name's UTF-16 length.
//
// Pushed onto the slide-in panel's stack by the share dispatch and the authorization screen.
// Main thread only.
class PXShareContentVC : public UIViewController,
                         public UITableViewDataSource,
                         public UITableViewDelegate,
                         public UITextViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kProductImageTag = 1000;
    static constexpr int kPlaceholderTag = 5515030;
    static constexpr int kBudget = 130;
    static constexpr double kWidth = 708;
    static constexpr double kHeight = 748;

    explicit PXShareContentVC(QObject *parent = nullptr);
    ~PXShareContentVC() override;
    static PXShareContentVC *forShare(qint64 type, const PXShareProduct &product);

    qint64 type() const { return type_; }
    void setType(qint64 type) { type_ = type; }
    const PXShareProduct &product() const { return product_; }
    void setProduct(const PXShareProduct &product) { product_ = product; }

    // The length budget: 130 minus the product name's UTF-16 length.
    int textNum() const;
    // The weighted length of `text`; leading spaces are dropped unless `keepLeadingSpaces`
    // (a text of spaces only is counted whole).
    static int textCount(const QString &text, bool keepLeadingSpaces);
    // The index of the first character that is not a space; 0 when there is none.
    static int firstNonSpace(const QString &text);
    // The post text "<typed> <name> <link>", percent-encoded.
    QString postText() const;

    void share();
    void respond(bool success);
    void changeBtn();
    void btnClose();
    bool isPosting() const { return posting_; }

    UITableView *tableView() const { return tableView_; }
    UITextView *contentView() const { return contentView_; }
    UILabel *numLbl() const { return numLbl_; }

    void viewDidLoad() override;
    int numberOfSectionsInTableView(UITableView *) override { return 2; }
    int tableViewNumberOfRowsInSection(UITableView *tableView, int section) override;
    UITableViewCell *tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(UITableView *, int) override { return 0; }
    void tableViewDidSelectRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath) override;
    void scrollViewDidScroll(UIScrollView *scrollView) override;
    bool textViewShouldBeginEditing(UITextView *textView) override;
    void textViewDidBeginEditing(UITextView *textView) override;
    void textViewDidEndEditing(UITextView *textView) override;
    bool textViewShouldChangeTextInRange(UITextView *textView, NSRange range, const QString &text) override;
    void textViewDidChange(UITextView *textView) override;

private:
    void buildHeader();
    void buildProductRow(UIView *content);
    void buildTextRow(UIView *content);
    void buildAccountRow(UIView *content);
    void setPlaceholderHidden(bool hidden);

    qint64 type_ = PXShareTypeSinaWeibo;
    PXShareProduct product_;
    UITableView *tableView_ = nullptr;
    QPointer<UITextView> contentView_;
    QPointer<UILabel> numLbl_;
    QPointer<PXImageView> productImage_;
    bool posting_ = false;
};
