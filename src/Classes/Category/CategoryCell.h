#pragma once

#include "Classes/Category/CategoryItemView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITableViewCell.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

// A table row showing one category group as picture tiles, six to a line, of which the first
// `show_line_number` lines show; an expand bar below grows the shown lines ("展开更多") or
// folds them back to one ("收起"). The line count is kept in the row's own dictionary, so
// the owner's table measures the row with calculateCellHeight and reloads it. Nothing in the
// app creates it yet. Main thread only.
class CategoryCell : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr int kPerLine = 6;
    static constexpr double kLineHeight = 140;
    static constexpr double kBarHeight = 40;
    static constexpr double kContentWidth = 854;

    explicit CategoryCell(const QString &reuseIdentifier = QString());

    // info: {"title", "icon_path", "sub_category": [{"cid", "title", "icon_path"}],
    // "show_line_number"}.
    void setInfo(const QVariantMap &info);
    QVariantMap info() const { return info_; }
    void setIndex(int index) { index_ = index; }
    int index() const { return index_; }
    int maxShowLineNumber() const { return maxShowLineNumber_; }

    // Shows the lines the dictionary asks for (writes the count it shows back).
    void refresh();
    // The expand bar's button.
    void expand();
    // The row's height for a group dictionary.
    static double calculateCellHeight(const QVariantMap &info);
    // The lines shown for a count asked and a number of entries: 1 when none is asked, never
    // more than the entries need.
    static int linesShown(int asked, int entries);
    // The line count an expand leads to from `shown` lines of `entries`.
    static int linesAfterExpand(int shown, int entries);

    QList<CategoryItemView *> itemContainer() const;
    UIView *expandBar() const { return bar_; }
    UIButton *expandButton() const { return button_; }
    QString expandPictureName() const { return arrowName_; }
    UIView *groupPicture() const { return groupPicture_; }

signals:
    // The row changed its line count: the owner reloads it.
    void linesChanged(int index);

private:
    int entryCount() const;
    // Shows the lines the dictionary asks for; nothing is redone for an unchanged count.
    void showLines(bool animated);
    void placeBar(bool animated);

    QVariantMap info_;
    int index_ = 0;
    int maxShowLineNumber_ = 0;
    QPointer<PXImageView> groupPicture_;
    QPointer<UILabel> groupTitle_;
    QPointer<UIView> content_;
    QPointer<UIView> bar_;
    QPointer<UIButton> button_;
    QPointer<UIImageView> arrow_;
    QPointer<UIView> separator_;
    QList<QPointer<CategoryItemView>> items_;
    QString arrowName_;
};
