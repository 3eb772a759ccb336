/*
 * Declares a tab strip control built from a list of titles. It keeps its segment buttons and
 * separator views through QPointer, so an entry reads null once that child is destroyed instead of
 * dangling. Selection is held as an unsigned index, and the segment count is a separate field
 * beside the title list. The constructors differ only in taking a frame and an indicator height;
 * the height otherwise starts at 2.
 */
#pragma once

#include "platform/uikit/UIControl.h"

#include <QPointer>
#include <QStringList>

#include "PXDevLib/PXUILib/PXSegmentedControl/PXArrowButton.h"
#include "platform/uikit/UIImageView.h"

// A tab strip: equal-width title buttons (tags 10 + i) on white, a grey bar along the bottom
// (tag -20) and a red selection indicator (tag -10) under the selected segment. Sends
// value-changed after every change of the selection.
class PXSegmentedControl : public UIControl
{
    Q_OBJECT
public:
    // Segment i carries tag kSegmentTagBase + i, so the third segment (i = 2) is tag 12. The two
    // negative tags below cannot equal any segment tag for i of 0 or more.
    static constexpr int kSegmentTagBase = 10;
    static constexpr int kBackgroundBarTag = -20;
    static constexpr int kIndicatorTag = -10;

    explicit PXSegmentedControl(const QStringList &items);
    PXSegmentedControl(const QRectF &frame, const QStringList &items);
    PXSegmentedControl(const QRectF &frame, const QStringList &items, float indicatorHeight);

    void setFrame(const QRectF &frame) override;
    void buttonSelected(PXArrowButton *button);
    void setSelectedSegmentIndex(unsigned index);
    // Unsigned, so there is no negative "nothing selected" value; a new control reports 0.
    unsigned selectedSegmentIndex() const { return selectedSegmentIndex_; }
    QString titleForCurrentSegment() const;
    void setTitle(const QString &title, unsigned index);
    void resetItems(const QStringList &items);
    void setTextFont(const QFont &font);
    void setSegmentButtonTitleNormalColor(const QColor &c);
    void setSegmentButtonTitleSelectedColor(const QColor &c);
    void setSegBtnNormColor(const QColor &title, const QColor &background);
    void setSegBtnSelColor(const QColor &title, const QColor &background);
    void hideSeparatorLine();
    void hideIndicatorBackgroundImageReplaceByLine(bool replace);
    void setSelectIndicatorPosition(const QPointF &origin);
    void setHideSegments(bool hide, bool animated);
    void setHideSegments(bool hide);
    bool hideSegments() const { return hideSegments_; }

    bool sendActionWhenSelected() const { return sendActionWhenSelected_; }
    void setSendActionWhenSelected(bool s) { sendActionWhenSelected_ = s; }
    bool isIndicatorSuitable() const { return isIndicatorSuitable_; }
    void setIsIndicatorSuitable(bool s) { isIndicatorSuitable_ = s; }
    float indicatorHeight() const { return indicatorHeight_; }
    void setIndicatorHeight(float h) { indicatorHeight_ = h; }
    int segmetCount() const { return segmetCount_; }
    QStringList items() const { return items_; }
    // The field holds QPointers and this returns raw pointers, so the result is a converted copy
    // rather than the stored list.
    QList<PXArrowButton *> arr_subItems() const;
    QList<UIView *> separatorLineArray() const;
    UIImageView *indicatorBackgroundImage() const { return indicatorBackgroundImage_; }
    UIImageView *selectionIndicatorImage() const { return selectionIndicatorImage_; }

private:
    void configViewWithIndicatorHeight(float h);
    void indicatorSuitSelectedButtonTitle();
    PXArrowButton *segment(int i) const;

    bool sendActionWhenSelected_ = false;
    bool hideSegments_ = false;
    bool isIndicatorSuitable_ = false;
    float indicatorHeight_ = 2;
    int segmetCount_ = 0;
    unsigned selectedSegmentIndex_ = 0;
    QStringList items_;
    // A QPointer entry becomes null when its button is deleted by its parent or elsewhere, so
    // users of these lists must allow for null entries.
    QList<QPointer<PXArrowButton>> arr_subItems_;
    QList<QPointer<UIView>> separatorLineArray_;
    // Same guarding as the lists: these read null once the image views are destroyed.
    QPointer<UIImageView> indicatorBackgroundImage_;
    QPointer<UIImageView> selectionIndicatorImage_;
    bool configured_ = false;
};
