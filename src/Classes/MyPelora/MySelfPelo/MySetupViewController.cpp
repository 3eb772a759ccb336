/*
 * Builds a settings panel in code: a white bar with a title and close button, then a table of the
 * server's message switches under a hint header, with a footer holding a cache-clearing row and a
 * rating row. getMsgSettings reads the list through one reused service, and overGetMsgSettings
 * drops the hidden kind and reloads the table. Flipping a switch sends the row's kind id and "1"
 * or "0" through a second service, which is replaced on each change. Its answer shows a toast and,
 * after kRereadDelayMs, reads the list again. Clearing the cache runs a confirm alert, then a
 * spinner mask, then the image engine's cache clear, then a delayed close of the spinner.
 */
#include "Classes/MyPelora/MySelfPelo/MySetupViewController.h"

#include "Classes/Main/PXSlideLayer.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "PXDevLib/PXUILib/PXWebImage/PXWebImageEngine.h"
#include "platform/foundation/PXDispatch.h"
#include "Classes/MyPelora/PXAppStorePage.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITableViewCell.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

const QColor kMySetupText{50, 50, 50};
const QColor kMySetupMid{100, 100, 100};
const QColor kMySetupLight{150, 150, 150};
const QColor kMySetupLine{220, 220, 220};
const QColor kMySetupBarLine{230, 230, 230};
constexpr double kMySetupRowHeight = 45;
// Tags of a row's parts, far from the kind ids the switch carries as its tag.
constexpr int kMySetupNameTag = 900001;
constexpr int kMySetupLineTag = 900002;

// Builds a plain coloured rule. Touch handling is off, so a line drawn over part of a row does not
// take the taps.
UIView *mySetupLine(const QRectF &frame, const QColor &color)
{
    auto *line = new UIView(frame);
    line->setBackgroundColor(color);
    line->setUserInteractionEnabled(false);
    return line;
}

// Finds a cell's switch by class, not by tag, because its tag is overwritten with each entry's
// kind id when the cell is reused. Returns null if the content view holds no switch.
UISwitch *mySetupSwitchOf(UITableViewCell *cell)
{
    for (UIView *sub : cell->contentView()->subviews())
        if (auto *toggle = qobject_cast<UISwitch *>(sub))
            return toggle;
    return nullptr;
}

} // namespace

MySetupViewController::MySetupViewController(QObject *parent) : UIViewController(parent) {}

MySetupViewController::~MySetupViewController()
{
    if (msgService_)
        msgService_->releaseService();
    if (setService_)
        setService_->releaseService();
}

void MySetupViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    const double width = view()->bounds().width();
    view()->setBackgroundColor(Qt::white);
    auto *bar = new UIView(QRectF(0, 0, width, 49));
    bar->setBackgroundColor(Qt::white);
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    auto *title = new UILabel(QRectF(256, 15, 50, 20));
    title->setText(QStringLiteral("设置"));
    title->setFont(UIFont::systemFontOfSize(19));
    title->setTextColor(kMySetupText);
    bar->addSubview(title);
    auto *close = new UIButton(QRectF(20, 15, 19, 19));
    close->setBackgroundImage(UIImage::imageNamed(QStringLiteral("btn_close.png")), UIControlStateNormal);
    close->addTarget(this, [this](UIControl *, UIEvent *) { closePress(); }, UIControlEventTouchUpInside);
    bar->addSubview(close);
    view()->addSubview(bar);
    auto *separator = new UIImageView(QRectF(0, 49, width, 1));
    separator->setBackgroundColor(kMySetupBarLine);
    view()->addSubview(separator);

    // The table starts at y 50, below the 49-point bar and its 1-point separator, and fills the
    // rest of the view's height. Its width and height then follow the view through the
    // autoresizing mask.
    tableView_ = new UITableView(QRectF(0, 50, width, view()->bounds().height() - 50));
    tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    tableView_->setBackgroundColor(Qt::white);
    tableView_->setRowHeight(kMySetupRowHeight);
    tableView_->setSectionHeaderHeight(45);
    tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
    // The first read of the switch list starts as soon as the view is built. Until
    // overGetMsgSettings fills msgList_, the table has zero rows.
    getMsgSettings();
}

void MySetupViewController::getMsgSettings()
{
    // The read service is created once and reused for every read. msgService_, by contrast, is
    // replaced on each switch change.
    if (!setService_)
        setService_ = std::make_shared<PXMessageService>(this, &MySetupViewController::overGetMsgSettings);
    setService_->getMessageSettings();
}

void MySetupViewController::overGetMsgSettings(const PXModelPtr &model)
{
    // The list is emptied before the model is checked, so a failed or malformed read leaves zero
    // switch rows instead of the previous ones.
    msgList_.clear();
    const auto list = std::dynamic_pointer_cast<PXMessageList>(model);
    if (list && !list->hasError()) {
        for (const PXMessagePtr &message : list->msgList)
            if (message->msgName != kHiddenKindName)
                msgList_.append(message);
    }
    // tableView_ is a QPointer, so an answer that arrives after the table is gone only updates
    // msgList_.
    if (tableView_)
        tableView_->reloadData();
}

void MySetupViewController::switchValueChanged(UISwitch *sender)
{
    // The switch's tag holds the entry's kind id, set in tableViewCellForRowAtIndexPath, and it is
    // sent as the typeId. For example, a switch tagged 3 turned off becomes
    // changeMessageSwitch("3", "0").
    changeMessageSwitch(QString::number(sender->tag()), sender->isOn() ? QStringLiteral("1") : QStringLiteral("0"));
}

void MySetupViewController::changeMessageSwitch(const QString &typeId, const QString &state)
{
    // One change on its way at a time: an older one is dropped unanswered.
    if (msgService_)
        msgService_->releaseService();
    msgService_ = std::make_shared<PXMessageService>(this, &MySetupViewController::overChangeMessageSwitch);
    msgService_->switchMessage(typeId, state);
}

void MySetupViewController::overChangeMessageSwitch(const PXModelPtr &model)
{
    if (!model || model->hasError())
        PXPadToast::showToastFromView(view(), PXToastTypeFail, QStringLiteral("设置失败"), kToastSeconds);
    else
        PXPadToast::showToastFromView(view(), PXToastTypeSuccess, QStringLiteral("设置成功"), kToastSeconds);
    // The list is read again after kRereadDelayMs (1000 ms) whether the change succeeded or
    // failed. Each switch then shows the state the server kept, so a refused change flips back.
    dispatch_after(kRereadDelayMs, this, [this] { getMsgSettings(); });
}

int MySetupViewController::tableViewNumberOfRowsInSection(UITableView *, int)
{
    return int(msgList_.size());
}

UITableViewCell *MySetupViewController::tableViewCellForRowAtIndexPath(UITableView *tableView, const NSIndexPath &indexPath)
{
    const double width = view()->bounds().width();
    // Parts are created only for a new cell and are found later by tag and class. Everything that
    // differs by row must therefore be set below on every call, not only on creation.
    UITableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, kCellIdentifier);
        cell->setBackgroundColor(Qt::white);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        // The label and switch positions come from the view width at the time the cell is made. A
        // reused cell keeps those positions even if the width has changed since.
        auto *name = new UILabel(QRectF(45, 0, width - 160, 44));
        name->setTag(kMySetupNameTag);
        name->setFont(UIFont::systemFontOfSize(14));
        name->setTextColor(kMySetupMid);
        cell->contentView()->addSubview(name);
        UIView *line = mySetupLine(QRectF(), kMySetupBarLine);
        line->setTag(kMySetupLineTag);
        cell->contentView()->addSubview(line);
        auto *toggle = new UISwitch(QRectF(width - 70, 6, 51, 31));
        // The lambda captures this cell's switch, so the change reports the switch whose tag was
        // last set for the row it now shows.
        toggle->addTarget(this, [this, toggle](UIControl *, UIEvent *) { switchValueChanged(toggle); }, UIControlEventValueChanged);
        cell->contentView()->addSubview(toggle);
    }
    const PXMessagePtr &message = msgList_.at(indexPath.row);
    const bool last = indexPath.row == msgList_.size() - 1;
    UIView *line = cell->contentView()->viewWithTag(kMySetupLineTag);
    line->setFrame(last ? QRectF(0, kMySetupRowHeight - 1, 512, 1) : QRectF(20, kMySetupRowHeight - 1, 472, 1));
    line->setBackgroundColor(last ? kMySetupLine : kMySetupBarLine);
    UISwitch *toggle = mySetupSwitchOf(cell);
    auto *name = qobject_cast<UILabel *>(cell->contentView()->viewWithTag(kMySetupNameTag));
    // A reused row takes this entry's kind id and state.
    toggle->setTag(pxIntValue(message->msgID));
    // An entry with no kind id shows an empty name and a switch forced on.
    if (message->msgID.isEmpty()) {
        name->setText(QString());
        toggle->setOn(true, true);
    } else {
        name->setText(message->msgName);
        // The state is read as an integer, and any nonzero value shows the switch on. For example,
        // "1" shows on and "0" shows off.
        toggle->setOn(pxIntValue(message->state) != 0, true);
    }
    return cell;
}

UIView *MySetupViewController::tableViewViewForHeaderInSection(UITableView *, int)
{
    const double width = view()->bounds().width();
    // A new header view is built on every call. The hint starts 20 points in, and the rule below
    // it starts at x 20 but is as wide as the view, so it extends 20 points past the right edge.
    auto *header = new UIView(QRectF(0, 0, width, 45));
    header->setBackgroundColor(Qt::white);
    auto *hint = new UILabel(QRectF(20, 10, width - 20, 25));
    hint->setText(QStringLiteral("打开消息提醒，即可接收到该类型的消息提醒。如果觉得干扰，可选择关闭。"));
    hint->setFont(UIFont::systemFontOfSize(14));
    hint->setTextColor(kMySetupLight);
    header->addSubview(hint);
    UIView *line = mySetupLine(QRectF(20, 44, width, 1), kMySetupLine);
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    header->addSubview(line);
    return header;
}

UIView *MySetupViewController::tableViewViewForFooterInSection(UITableView *, int)
{
    const double width = view()->bounds().width();
    // The 100-point footer matches tableViewHeightForFooterInSection and holds two 50-point rows:
    // clear cache at y 0 and the rating row at y 50.
    auto *footer = new UIView(QRectF(0, 0, width, 100));
    footer->setBackgroundColor(Qt::transparent);

    // The clear button covers the whole first row. The label, arrow and line are added after it,
    // so they are drawn on top.
    UIButton *clear = buttonWithColor(Qt::transparent, QColor(217, 217, 217));
    clear->setFrame(QRectF(0, 0, width, 50));
    clear->addTarget(this, [this](UIControl *, UIEvent *) { clearBtnPressed(); }, UIControlEventTouchUpInside);
    footer->addSubview(clear);
    auto *clearLabel = new UILabel(QRectF(25, 0, width, 50));
    clearLabel->setText(QStringLiteral("清除缓存"));
    clearLabel->setFont(UIFont::systemFontOfSize(14));
    clearLabel->setNumberOfLines(1);
    clearLabel->setTextColor(kMySetupMid);
    footer->addSubview(clearLabel);
    auto *arrow = new UIImageView(UIImage::imageNamed(QStringLiteral("fiterarrow_right.png")));
    arrow->setFrame(QRectF(width - 47, 16, 7, 13));
    footer->addSubview(arrow);
    footer->addSubview(mySetupLine(QRectF(0, 49, width, 1), kMySetupLine));

    // The rating row reuses OrderstypeCountView with this controller as delegate and as the
    // lifetime object. Its button is tagged kRateButtonTag, its red dot and own line are hidden,
    // and a full-width rule replaces the line.
    auto *rate = new OrderstypeCountView(QRectF(0, 50, width, 50));
    rate->setDelegate(this, this);
    rate->setBackgroundColor(Qt::white);
    rate->button()->setTag(kRateButtonTag);
    const QString rateText = QStringLiteral("打赏个“五星好评”鼓励鼓励我们呗");
    rate->labelstr()->setText(rateText);
    rate->labelstr()->setFont(UIFont::systemFontOfSize(14));
    rate->labelstr()->setTextColor(kMySetupMid);
    // The label's width is the text's measured advance in the 14-point system font, rounded up, so
    // the whole sentence fits on its one line.
    rate->labelstr()->setFrame(QRectF(25, 10, std::ceil(QFontMetricsF(UIFont::systemFontOfSize(14)).horizontalAdvance(rateText)), 30));
    rate->redview()->setHidden(true);
    rate->line()->setHidden(true);
    // Only the arrow's position changes, to x width-47 and y 16, the same place as the clear row's
    // arrow. Its size stays as the view set it.
    QRectF arrowFrame = rate->arrow()->frame();
    arrowFrame.moveTopLeft(QPointF(width - 47, 16));
    rate->arrow()->setFrame(arrowFrame);
    auto *rateLine = new UIImageView(QRectF(0, 49, width, 1));
    rateLine->setBackgroundColor(kMySetupLine);
    rateLine->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    rate->addSubview(rateLine);
    footer->addSubview(rate);
    return footer;
}

void MySetupViewController::moreBtnPressed(UIButton *)
{
    // Only the confirm button does anything. The cancel button gets an empty action, so the panel
    // stays as it was.
    PXAlertView::callAlert(QStringLiteral("去App"), QStringLiteral("给朗阅ipad客户端评分"), this, QStringLiteral("确定"),
                           [this] { actionOK(); }, QStringLiteral("取消"), PXAlertAction());
}

void MySetupViewController::actionOK()
{
    UserOperateLog::AddUserOperate(9011, 9027);
    pxOpenAppStorePage();
}

void MySetupViewController::clearBtnPressed()
{
    PXAlertView::callAlert(QString(), QStringLiteral("确定清除缓存吗?"), this, QStringLiteral("确定"),
                           [this] { confirmClearCaches(); }, QStringLiteral("取消"), PXAlertAction());
}

void MySetupViewController::confirmClearCaches()
{
    // The spinner is shown as a mask toast without a view. That is why each branch below has to
    // close it.
    PXPadToast::showMaskToast(PXToastTypeSpinner, QStringLiteral("处理中,请稍侯..."));
    // The QPointer lets the cache-clear completion tell whether the controller still exists. If it
    // is gone, the spinner closes at once; otherwise it closes kClearCloseDelayMs (2000 ms) later.
    QPointer<MySetupViewController> self(this);
    PXWebImageEngine::clearAllCachesCompletion([self] {
        if (self)
            dispatch_after(kClearCloseDelayMs, self.data(), [self] { self->completeClearAndJumpToHome(); });
        else
            PXPadToast::closeToast();
    });
}

void MySetupViewController::completeClearAndJumpToHome()
{
    // Ends the clear sequence by closing the spinner. The panel itself stays open.
    PXPadToast::closeToast();
}

void MySetupViewController::closePress()
{
    // Closes the shared slide layer instead of dismissing this controller on its own.
    PXSlideLayer::sharedLayer()->closeSlideLayer();
}
