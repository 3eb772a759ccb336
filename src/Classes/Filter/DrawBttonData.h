#pragma once

#include "Classes/Filter/Model/CommonCategory.h"
#include "PXEngine/Model/PXModelList.h"
#include "platform/uikit/UIButton.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class PXDrawButtonDataDelegate
{
public:
    virtual ~PXDrawButtonDataDelegate() = default;
    virtual void selecteCate(UIButton *crumb) = 0;
    virtual void creatAnimationShowDown(UIButton *subCategory) = 0;
    // The reverse flight, from the path back to the sub-categories; nothing calls it.
    virtual void creatAnimationgShowUp(UIView *crumb) { Q_UNUSED(crumb); }
};

// Builds the buttons of the filter panel's two category rows (the path crumbs, each followed by
// an arrow, and the sub-categories with their counts) and hands their taps to the panel body.
// The views it builds are owned by whoever adds them; it keeps only guarded references.
// Main thread.
class DrawBttonData : public QObject
{
    Q_OBJECT
public:
    static constexpr int kArrowTagBase = 10105514;
    static constexpr double kCrumbFont = 14;

    // Crumb buttons and their arrows, in order (an empty list changes nothing).
    void showAllCategoryName(const QStringList &names);
    // Sub-category buttons "name(count)" (an empty or absent list changes nothing).
    void selectCategoryList(const PXModelList<CommonCategory> &categories);

    QList<QPointer<UIView>> thumbnailsArray() const { return thumbnailsArray_; }
    QList<QPointer<UIButton>> secondfilterArray() const { return secondfilterArray_; }
    void clearSecondfilterArray() { secondfilterArray_.clear(); }
    int sWidth() const { return sWidth_; }
    // The number of crumb buttons (arrows not counted).
    int crumbCount() const;
    PXDrawButtonDataDelegate *delegate() const { return delegate_; }
    void setDelegate(PXDrawButtonDataDelegate *d) { delegate_ = d; }

    void selectedOneTab(UIButton *button);
    void selectedTab(UIButton *button);

private:
    QList<QPointer<UIView>> thumbnailsArray_;
    QList<QPointer<UIButton>> secondfilterArray_;
    int sWidth_ = 0;
    PXDrawButtonDataDelegate *delegate_ = nullptr;
};
