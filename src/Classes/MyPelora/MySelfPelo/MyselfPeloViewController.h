#pragma once

#include "Classes/MyPelora/MySelfPelo/MyselfListView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"

#include <QPointer>

// A second personal-centre screen (60, 0, 950, 748), beside the live container: a title bar,
// the 14-row menu with the sign-out button, and a content area showing the chosen row's screen
// inside its own navigation controller (bar hidden). The feedback form (row 12) and the old
// settings panel (row 13) slide in from the right instead; closing them moves the highlight back
// to the content's row. The screens of other areas are made through PXScreenFactory by name, so
// a row whose screen is not registered stays empty. Nothing in the application opens this
// screen. PXScreenFactory "MyselfPeloViewController". Main thread only.
class MyselfPeloViewController : public UIViewController, public PXMyselfListViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(int peloType READ peloType WRITE setPeloType)
public:
    static inline const QRectF kViewFrame{60, 0, 950, 748};
    static constexpr double kContentHeight = 698;
    static constexpr int kLogCode = 1034;
    static constexpr int kOrdersEvent = 4044;
    static constexpr int kWishEvent = 9025;
    static constexpr int kSetupEvent = 9026;
    static constexpr int kFeedbackRow = 12;
    static constexpr int kSetupRow = 13;

    // The class made for a content row ("" for separators, slide-in rows and unknown rows).
    static QString contentClassName(long row);

    explicit MyselfPeloViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void reLoadListView(long row);
    void didListViewIndex(long row) override;
    void closeSelectRow();

    int peloType() const { return peloType_; }
    void setPeloType(int type) { peloType_ = type; }
    MyselfListView *listView() const { return listView_; }
    UIView *contentView() const { return contentView_; }
    UINavigationController *myPXNav() const { return myPXNav_; }
    // The screen the content area shows (the root of myPXNav), null when none.
    UIViewController *contentScreen() const;

private:
    void showContent(long row, UIViewController *screen, const QRectF &frame);
    void showPanel(UIViewController *panel);

    int peloType_ = 0;
    QPointer<UIView> contentView_;
    QPointer<MyselfListView> listView_;
    QString nickname_;
    QPointer<UINavigationController> myPXNav_;
};
