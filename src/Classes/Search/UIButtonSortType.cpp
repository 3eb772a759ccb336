#include "Classes/Search/UIButtonSortType.h"

#include <QVariant>

namespace {
constexpr char kSortButtonStrKey[] = "_px_sort_str";
constexpr double kSortMarkerWidth = 20;
} // namespace

UIButtonSortType::UIButtonSortType(const QRectF &frame) : UIButton(frame)
{
    backImageView_ = new UIImageView(QRectF(0, 0, kSortMarkerWidth, frame.height()));
    backImageView_->setBackgroundColor(Qt::red);
    addSubview(backImageView_);
}

QString sortStr(const UIButton *button)
{
    return button ? button->property(kSortButtonStrKey).toString() : QString();
}

void setsortStr(UIButton *button, const QString &sortStr)
{
    if (button)
        button->setProperty(kSortButtonStrKey, sortStr);
}
