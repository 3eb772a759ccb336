#pragma once

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIScrollView.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// Told which tab of a strip the shopper chose: (tab index, the strip's tag).
class PhotoThumbnailDlegate
{
public:
    virtual ~PhotoThumbnailDlegate() = default;
    virtual void actionCategoryFilter(int index, int inView) = 0;
};

// A horizontally scrolling row of text tabs with one tab shown chosen (white on red); an
// attribute row of the filter panel fills one with the attribute's option texts. Despite the
// names, it shows no pictures. Main thread.
class PhotoThumbnailView : public UIScrollView
{
    Q_OBJECT
public:
    static constexpr double kTabFontSize = 14;
    static constexpr double kTabY = 15;
    static constexpr double kTabHeight = 20;

    explicit PhotoThumbnailView(const QRectF &frame = QRectF());

    // One tab per text, from x = gap / 2; the width and type arguments do not change the strip.
    void setAvtaImageView(const QStringList &texts, double imageW, double imageGap, int type);
    void setThumbnailsArray(const QList<UIButton *> &buttons);
    const QList<UIButton *> &thumbnailsArray() const { return thumbnailsArray_; }
    void resetSubViews();
    void selectedTab(UIButton *button);

    int currentSelectedIndex() const { return currentSelectedIndex_; }
    void setCurrentSelectedIndex(int index) { currentSelectedIndex_ = index; }
    PhotoThumbnailDlegate *adelegate() const { return adelegate_; }
    void setAdelegate(PhotoThumbnailDlegate *delegate) { adelegate_ = delegate; }
    int stripType() const { return stripType_; }
    void setStripType(int type) { stripType_ = type; }
    UITapGestureRecognizer *tap() const { return tap_; }
    void setTap(UITapGestureRecognizer *tap) { tap_ = tap; }

    // The title and width of a tab for a text: "  %@  " in 14-point type plus 10.
    static QString tabTitle(const QString &text);
    static double tabWidth(const QString &text);

private:
    static void markTab(UIButton *button, bool chosen);

    QList<UIButton *> thumbnailsArray_;
    int stripType_ = 0;
    QPointer<UITapGestureRecognizer> tap_;
    int currentSelectedIndex_ = 0;
    PhotoThumbnailDlegate *adelegate_ = nullptr;
};
