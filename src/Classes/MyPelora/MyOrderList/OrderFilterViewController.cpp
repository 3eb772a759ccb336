/*
 * Runs the order filter panel, which has a time group and a status group of choice buttons. Within
 * each group at most one button is selected. "清空" clears both choices. "确定" requires a time choice
 * and then reports the chosen positions to the delegate. The close button shuts the shared slide
 * layer. The delegate is kept as a raw pointer and, when it is a QObject, also as a QPointer, so a
 * destroyed QObject delegate reads as null instead of dangling.
 */
#include "Classes/MyPelora/MyOrderList/OrderFilterViewController.h"

#include "Classes/Main/PXSlideLayer.h"
#include "platform/uikit/UINavigationController.h"
#include "Classes/MyPelora/MyOrderList/OrderRowStyle.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/foundation/PXClock.h"
#include "platform/uikit/UILabel.h"

#include <QDateTime>

namespace {

// One rectangle table of the filter panel (512 x 748).
struct OrderFilterLayout {
    QRectF title{60, 15, 392, 20};
    QRectF close{20, 15, 19, 19};
    QRectF titleLine{0, 49, 512, 1};
    QRectF timeBox{20, 70, 472, 110};
    QRectF statusBox{20, 200, 472, 160};
    QRectF caption{15, 12, 300, 20};
    QSizeF choice{100, 36};
    double choiceLeft = 15;
    double choiceTop = 48;
    double choiceStepX = 113;
    double choiceStepY = 50;
    int choicesPerRow = 4;
    QRectF clean{20, 390, 226, 44};
    QRectF confirm{266, 390, 226, 44};
};

const QColor kOrderFilterTitleLine(255, 221, 184);
constexpr double kOrderFilterToastSeconds = 2;
// The time buttons whose titles are years: this year, then the year before.
constexpr int kOrderFilterThisYearPosition = 2;
constexpr int kOrderFilterLastYearPosition = 3;

} // namespace

OrderFilterViewController::OrderFilterViewController(QObject *parent) : UIViewController(parent) {}

// dynamic_cast gives null for a delegate that is not a QObject, and delegateIsObject_ records
// which kind was passed.
void OrderFilterViewController::setDelegate(OrderFilterProtocol *delegate)
{
    delegate_ = delegate;
    delegateObject_ = dynamic_cast<QObject *>(delegate);
    delegateIsObject_ = delegateObject_ != nullptr;
}

OrderFilterProtocol *OrderFilterViewController::delegate() const
{
    // Returns null only when a QObject delegate has since been destroyed; a non-QObject delegate
    // is returned as stored and must outlive the panel.
    return delegateIsObject_ && !delegateObject_ ? nullptr : delegate_;
}

// Lays the choices out four to a row. For example, choice 5 is in column 1 and row 1, which puts
// it at x 15 + 113 = 128 and y 48 + 50 = 98. Each button's tap calls `action` with that button,
// and each box is kept in backgroundViews_.
UIView *OrderFilterViewController::buildGroup(const QRectF &frame, const QString &caption, const QStringList &titles,
                                              QList<QPointer<UIButton>> &buttons,
                                              void (OrderFilterViewController::*action)(UIButton *))
{
    const OrderFilterLayout l;
    auto *box = new UIView(frame);
    box->setBackgroundColor(Qt::white);
    box->layer()->setShadowColor(orderrow::kShadowColor);
    box->layer()->setShadowOffset(QSizeF(0, 1));
    box->layer()->setShadowOpacity(0.8);
    auto *label = new UILabel(l.caption);
    label->setText(caption);
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextColor(orderrow::kDarkText);
    box->addSubview(label);
    for (int i = 0; i < titles.size(); ++i) {
        const QRectF place(l.choiceLeft + (i % l.choicesPerRow) * l.choiceStepX,
                           l.choiceTop + (i / l.choicesPerRow) * l.choiceStepY, l.choice.width(), l.choice.height());
        UIButton *button = orderrow::makeChoiceButton(place, titles.at(i));
        button->addTarget(this, [this, button, action](UIControl *, UIEvent *) { (this->*action)(button); },
                          UIControlEventTouchUpInside);
        box->addSubview(button);
        buttons.append(button);
    }
    backgroundViews_.append(box);
    view()->addSubview(box);
    return box;
}

void OrderFilterViewController::viewDidLoad()
{
    const OrderFilterLayout l;
    view()->setBackgroundColor(orderrow::kPageBackground);
    auto *bar = new UIView(QRectF(0, 0, 512, 49));
    bar->setBackgroundColor(Qt::white);
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    auto *title = new UILabel(l.title);
    title->setText(QStringLiteral("筛选"));
    title->setFont(UIFont::systemFontOfSize(18));
    title->setTextColor(orderrow::kDarkText);
    title->setTextAlignment(NSTextAlignment::Center);
    bar->addSubview(title);
    auto *close = new UIButton(l.close);
    close->setImage(UIImage::imageNamed(QStringLiteral("btn_close")));
    close->addTarget(this, [this](UIControl *, UIEvent *) { clickClose(); }, UIControlEventTouchUpInside);
    bar->addSubview(close);
    view()->addSubview(bar);
    auto *line = new UIView(l.titleLine);
    line->setBackgroundColor(kOrderFilterTitleLine);
    view()->addSubview(line);

    // Positions 2 and 3 are overwritten with the local year N and N - 1 as "N年" and "(N-1)年", so
    // kTimeTitles must have at least four entries.
    QStringList timeTitles = kTimeTitles;
    const int year = PXClock::now().toLocalTime().date().year();
    timeTitles[kOrderFilterThisYearPosition] = QStringLiteral("%1年").arg(year);
    timeTitles[kOrderFilterLastYearPosition] = QStringLiteral("%1年").arg(year - 1);
    buildGroup(l.timeBox, QStringLiteral("下单时间"), timeTitles, timeFilterArray_,
               &OrderFilterViewController::timeFilterButtonClicked);
    buildGroup(l.statusBox, QStringLiteral("订单状态"), kStatusTitles, statusFilterArray_,
               &OrderFilterViewController::statusFilterButtonClicked);

    cleanButton_ = orderrow::makeButton(l.clean, QStringLiteral("清空"), false);
    cleanButton_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    cleanButton_->addTarget(this, [this](UIControl *, UIEvent *) { clickClean(); }, UIControlEventTouchUpInside);
    view()->addSubview(cleanButton_);
    confirmButton_ = orderrow::makeButton(l.confirm, QStringLiteral("确定"), true);
    confirmButton_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    confirmButton_->addTarget(this, [this](UIControl *, UIEvent *) { clickConfirm(); }, UIControlEventTouchUpInside);
    view()->addSubview(confirmButton_);
}

// Keeps one selection per group. Tapping the already selected button does nothing, so a choice can
// be undone only through "清空".
void OrderFilterViewController::choose(QPointer<UIButton> &chosen, UIButton *tapped)
{
    if (!tapped || chosen == tapped)
        return;
    if (chosen)
        chosen->setSelected(false);
    chosen = tapped;
    tapped->setSelected(true);
}

void OrderFilterViewController::timeFilterButtonClicked(UIButton *sender)
{
    choose(selectedTimeButton_, sender);
}

void OrderFilterViewController::statusFilterButtonClicked(UIButton *sender)
{
    choose(selectedStatusButton_, sender);
}

void OrderFilterViewController::clickClean()
{
    // Clears both groups, deselecting each chosen button that still exists.
    for (QPointer<UIButton> *chosen : {&selectedTimeButton_, &selectedStatusButton_}) {
        if (*chosen)
            (*chosen)->setSelected(false);
        *chosen = nullptr;
    }
}

void OrderFilterViewController::clickConfirm()
{
    // Without a time choice the panel shows a toast for two seconds and the delegate is not
    // called.
    if (!selectedTimeButton_) {
        PXPadToast::showToastFromView(view(), PXToastTypeText, QStringLiteral("请选择筛选时间"), kOrderFilterToastSeconds);
        return;
    }
    // The time is reported 1-based, so the first time button gives 1.
    const unsigned time = unsigned(timeFilterArray_.indexOf(selectedTimeButton_) + 1);
    // The status is reported 0-based, and no status choice also gives 0, the same value as the
    // first status button.
    const qsizetype statusPosition = selectedStatusButton_ ? statusFilterArray_.indexOf(selectedStatusButton_) : 0;
    // A missing or destroyed delegate means nothing is reported, and the panel stays open either
    // way.
    if (OrderFilterProtocol *d = delegate())
        d->filterOrderByTime(time, unsigned(std::max<qsizetype>(0, statusPosition)));
}

void OrderFilterViewController::clickClose()
{
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}

QString OrderFilterViewController::getCurrentTimeButtonTitle() const
{
    // An empty string means nothing is chosen in that group.
    return selectedTimeButton_ ? selectedTimeButton_->titleForState(UIControlStateNormal) : QString();
}

QString OrderFilterViewController::getCurrentStatusButtonTitle() const
{
    return selectedStatusButton_ ? selectedStatusButton_->titleForState(UIControlStateNormal) : QString();
}

// The stored QPointers are converted to raw pointers, so a button destroyed since then shows up as
// a null entry.
QList<UIButton *> OrderFilterViewController::timeFilterArray() const
{
    QList<UIButton *> out;
    for (const auto &b : timeFilterArray_)
        out.append(b.data());
    return out;
}

QList<UIButton *> OrderFilterViewController::statusFilterArray() const
{
    QList<UIButton *> out;
    for (const auto &b : statusFilterArray_)
        out.append(b.data());
    return out;
}

QList<UIView *> OrderFilterViewController::backgroundViews() const
{
    QList<UIView *> out;
    for (const auto &v : backgroundViews_)
        out.append(v.data());
    return out;
}
