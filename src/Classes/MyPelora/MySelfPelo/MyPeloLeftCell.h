#pragma once

#include "PXDevLib/PXUILib/PXTableView/BaseCell.h"

#include <QPointer>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

// A row of the personal centre's menu: the icon named after the row title (its "点击" variant
// when highlighted) and the title. On (highlighted or selected) the row is red with a white
// title; off it is clear with a grey title. Made and reused by the container's menu table.
class MyPeloLeftCell : public BaseCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MyPeloLeftCell");
    static constexpr double kRowHeight = 60;
    static inline const QRectF kIconFrame{36, 18, 24, 24};
    static inline const QRectF kTitleFrame{72, 0, 110, 60};
    static inline const QColor kOnBackground{255, 70, 60};
    static inline const QColor kOffTitle{100, 100, 100};

    MyPeloLeftCell();

    void bindString(const QString &title);
    void setHighlighted(bool highlighted, bool animated) override;
    void setSelected(bool selected, bool animated) override;

    UIImageView *icon() const { return icon_; }
    UILabel *title() const { return title_; }

private:
    void applyOn(bool on);

    QPointer<UIImageView> icon_;
    QPointer<UILabel> title_;
};
