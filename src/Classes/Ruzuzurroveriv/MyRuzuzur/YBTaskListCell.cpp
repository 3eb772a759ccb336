#include "Classes/Ruzuzurroveriv/MyRuzuzur/YBTaskListCell.h"

#include "Classes/Main/PXSlideLayer.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Ruzuzurroveriv/MyRuzuzur/MyRuzuzurStyle.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurViewController.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXEngine/OldService/PXRuzuzurService/PXRuzuzurService.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/CALayer.h"

namespace {

// One rectangle table of a card.
struct YBTaskCardLayout {
    QRectF icon{70, 20, 64, 64};
    QRectF name{55, 100, 160, 25};
    QRectF caption{55, 135, 160, 20};
    QRectF amount{150, 135, 100, 20};
    QRectF description{10, 155, 210, 110};
    QRectF button{40, 265, 150, 38};
    // The signed-on caption: narrowed to its text at this x, the amount this far after it.
    double signedOnCaptionX = 10;
    double signedOnAmountGap = 5;
    QSizeF signedOnAmount{50, 20};
};

const QString kYBTaskSignedOnCaption = QStringLiteral("今日已签到 明日签到奖励 元宝");
const QString kYBTaskSignonCaption = QStringLiteral("今日奖励 元宝:");
const QString kYBTaskCaption = QStringLiteral("任务奖励 元宝:");
constexpr qint64 kYBTaskSignedOnToday = 1;
constexpr qint64 kYBTaskLinkLogPage = 0;

// What follows the first "=" of a goto_page; nullopt without one.
std::optional<QString> ybTaskValueAfterEquals(const QString &gotoPage)
{
    // "a=b=c" gives "b=c", since only the first "=" splits the text.
    const qsizetype at = gotoPage.indexOf(QLatin1Char('='));
    if (at < 0)
        return std::nullopt;
    return gotoPage.mid(at + 1);
}

} // namespace

std::optional<YBTaskListCell::TodoLink> YBTaskListCell::todoLink(const QString &gotoPage)
{
    struct Prefix {
        const char *prefix;
        const char *link;   // "%1": the text after the first "="
        bool logged;
    };
    // The prefixes are checked in this order with startsWith, and the first match decides, so
    // "index2" counts as "index".
    static const Prefix prefixes[] = {
        {"index", "index://", false},
        {"express", "express://", false},
        {"cms", "cms://page_id=%1", true},
        {"product", "product://pid=%1", true},
    };
    for (const Prefix &p : prefixes) {
        if (!gotoPage.startsWith(QLatin1String(p.prefix)))
            continue;
        // The fixed links ignore anything after the prefix.
        if (!p.logged)
            return TodoLink{QString::fromLatin1(p.link), false};
        const auto value = ybTaskValueAfterEquals(gotoPage);
        // A logged prefix without "=" yields no link, so the tap does nothing.
        if (!value)
            return std::nullopt;
        return TodoLink{QString::fromLatin1(p.link).arg(*value), true};
    }
    return std::nullopt;
}

QString YBTaskListCell::captionFor(const PXYBTaskItem &item)
{
    // Every task but the sign-on task gets the same task caption.
    if (item.task_id() != kSignonTaskID)
        return kYBTaskCaption;
    // The sign-on task gets the signed-on caption only when is_signon_today reads 1; any other
    // value gives the today's-reward caption.
    return pxIntegerValue(item.is_signon_today()) == kYBTaskSignedOnToday ? kYBTaskSignedOnCaption : kYBTaskSignonCaption;
}

YBTaskListCell::YBTaskListCell(UITableViewCellStyle style, const QString &reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    const YBTaskCardLayout l;
    // The cell carries the white ground, so a border the strip gives it shows over it.
    setBackgroundColor(Qt::white);
    UIView *content = contentView();
    // A clear content view lets the cell's white ground show under the labels.
    content->setBackgroundColor(Qt::transparent);
    taskImageView_ = new PXImageView(l.icon);
    content->addSubview(taskImageView_);
    taskTitleLabel_ = myRuzuzurLabel(content, l.name, 18, kMyRuzuzurDark);
    taskDescLabel_ = myRuzuzurLabel(content, l.caption, 14, kMyRuzuzurDark, NSTextAlignment::Left, QString(), 0);
    ybNumLabel_ = myRuzuzurLabel(content, l.amount, 14, kMyRuzuzurRed);
    descLabel_ = myRuzuzurLabel(content, l.description, 14, kMyRuzuzurGrey, NSTextAlignment::Left, QString(), 0);
    UIButton *button = myRuzuzurRedButton(content, l.button, kStartTitle, 14);
    // The tag is how actionButton finds the button again, since no member holds it.
    button->setTag(kActionButtonTag);
    button->addTarget(this, [this](UIControl *, UIEvent *) { todoTaskButtonPressed(); }, UIControlEventTouchUpInside);
}

YBTaskListCell::~YBTaskListCell()
{
    for (const auto &service : {detailService_, signonService_})
        if (service)
            service->releaseService();
}

UIButton *YBTaskListCell::actionButton() const
{
    return qobject_cast<UIButton *>(contentView()->viewWithTag(kActionButtonTag));
}

void YBTaskListCell::updateData(const std::shared_ptr<PXYBTaskItem> &item)
{
    if (!item)
        return;
    const YBTaskCardLayout l;
    taskImageView_->setImageURL(item->task_icon());
    taskTitleLabel_->setText(item->task_name());
    const QString caption = captionFor(*item);
    taskDescLabel_->setText(caption);
    ybNumLabel_->setText(item->yb_count());
    if (caption == kYBTaskSignedOnCaption) {
        // Only the long signed-on caption is narrowed. It is measured at the label's 14 points and
        // the amount is moved after it: a caption 180 wide puts the amount at 10 + 180 + 5 = 195.
        const double width = PXTextMeasure::widthOfText(caption, UIFont::systemFontOfSize(14));
        taskDescLabel_->setFrame(QRectF(l.signedOnCaptionX, l.caption.y(), width, l.caption.height()));
        ybNumLabel_->setFrame(QRectF(QPointF(l.signedOnCaptionX + width + l.signedOnAmountGap, l.caption.y()), l.signedOnAmount));
    }
    // The detail request goes out each time data is set, reusing the card's one detail service.
    updateForTaskID(item->task_id());
}

void YBTaskListCell::updateForTaskID(const QString &taskId)
{
    if (!detailService_)
        detailService_ = std::make_shared<PXRuzuzurService>(this, &YBTaskListCell::taskDetailDidLoad);
    detailService_->getTaskDetailByID(taskId);
}

void YBTaskListCell::taskDetailDidLoad(const PXModelPtr &model)
{
    if (!model)
        return;
    if (model->hasError()) {
        // A failed detail leaves taskDetail_ as it was, so a tap before any detail has come still
        // does nothing.
        PXPadToast::showToast(PXToastTypeFail, model->getErrorMsg(), kMyRuzuzurToastSeconds);
        return;
    }
    taskDetail_ = std::dynamic_pointer_cast<PXYBTaskDetail>(model);
    if (!taskDetail_)
        return;
    descLabel_->setText(taskDetail_->task_content());
    // The sign-on state is asked for only once the detail confirms the sign-on task.
    if (taskDetail_->task_id() == kSignonTaskID)
        getSignonInfo();
}

void YBTaskListCell::getSignonInfo()
{
    if (!signonService_)
        signonService_ = std::make_shared<PXRuzuzurService>(this, &YBTaskListCell::signonInfoDidLoad);
    signonService_->getSignonState();
}

void YBTaskListCell::signonInfoDidLoad(const PXModelPtr &model)
{
    if (!model)
        return;
    // Cleared on any answer, failed ones too, so the button can send again.
    signingOn_ = false;
    if (model->hasError()) {
        PXPadToast::showToast(PXToastTypeFail, model->getErrorMsg(), kMyRuzuzurToastSeconds);
        return;
    }
    const auto state = std::dynamic_pointer_cast<PXYBSignonStatus>(model);
    if (!state)
        return;
    signonState_ = state;
    // The title reads done only when is_signon_today is 1; otherwise it offers last_yb_count
    // through "%1".
    const bool done = pxIntegerValue(state->is_signon_today()) == kYBTaskSignedOnToday;
    if (UIButton *button = actionButton())
        button->setTitle(done ? kSignedOnTitle : kSignonTitle.arg(state->last_yb_count()));
}

void YBTaskListCell::todoTaskButtonPressed()
{
    if (!taskDetail_)
        return;   // nothing to follow until the detail has come
    if (taskDetail_->task_id() != kSignonTaskID) {
        todoTask(taskDetail_->goto_page());
        return;
    }
    // With no state yet the card counts as not signed on, so the tap signs on. Any nonzero
    // is_signon_today opens the rewards home instead.
    if (signonState_ && pxIntegerValue(signonState_->is_signon_today()) != 0)
        openRewardsHome();
    else
        signon();
}

void YBTaskListCell::signon()
{
    if (signingOn_)
        return;
    if (!signonService_)
        signonService_ = std::make_shared<PXRuzuzurService>(this, &YBTaskListCell::signonInfoDidLoad);
    // A state answer still on its way would end the guard early: the sign-on's answer is the
    // newer state anyway.
    signonService_->cancelService();
    signingOn_ = true;
    // The answer comes to signonInfoDidLoad, which clears signingOn_ and retitles the button from
    // the returned state.
    signonService_->signon();
}

void YBTaskListCell::openRewardsHome()
{
    auto *home = new RuzuzurViewController();
    // The home is sized 1024 x 698 before the slide layer takes it at kRewardsHomePosition.
    home->view()->setFrame(QRectF(0, 0, kRewardsHomeWidth, kRewardsHomeHeight));
    PXSlideLayer::sharedLayer()->callSlideLayerWithViewCtrlor(home, kRewardsHomePosition);
}

void YBTaskListCell::todoTask(const QString &gotoPage)
{
    const auto target = todoLink(gotoPage);
    // An unknown or incomplete goto_page does nothing.
    if (!target)
        return;
    // Logged links go with log page 0 and an empty value; the rest use the one-argument form.
    if (target->logged)
        PXUIUtils::actionForLinkURL(target->link, kYBTaskLinkLogPage, QVariant());
    else
        PXUIUtils::actionForLinkURL(target->link);
}
