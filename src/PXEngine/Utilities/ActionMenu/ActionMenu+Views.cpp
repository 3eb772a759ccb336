// Building the developer panel's views (once, at creation).

#include "PXEngine/Utilities/ActionMenu/ActionMenu.h"

#include "PXEngine/Utilities/ActionMenu/ActionMenuStyle.h"
#include "PXEngine/Utilities/ActionMenu/URLListCell.h"
#include "PXEngine/Utilities/Utilities.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIView+Categories.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PXSettings.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIScreen.h"

namespace {

// Separator lines are 1 point on the tablet, half a point elsewhere.
double actionMenuLineWidth()
{
    return Utilities::checkIsIPad() ? 1.0 : 0.5;
}

// Where the parts sit, for a panel of width w and height h (hidden positions; showing moves
// them by the amounts in ActionMenu's constants).
struct ActionMenuLayout {
    // All rectangles are in the panel's coordinates except buildLabel, pushField, pushLine and
    // pushButton, which lie inside their own bar.
    QRectF entryTable, interView, versionView, buildLabel, pushView, pushField, pushLine, pushButton;
    QRectF urlsTable, noticeView, custApiView;
};

ActionMenuLayout actionMenuLayout(double w, double h, double screenWidth)
{
    const double line = actionMenuLineWidth();
    using M = ActionMenu;
    ActionMenuLayout l;
    // The entry table starts wholly left of the panel, the inter view, version bar and notice sit
    // just below its bottom edge, the push bar sits just above its top, and the URL list sits just
    // past its right edge.
    l.entryTable = QRectF(-M::kEntryWidth, 0, M::kEntryWidth, h);
    l.interView = QRectF(w - M::kInterWidth, h, M::kInterWidth, M::kInterHeight);
    l.versionView = QRectF(0, h, w, M::kBuildBarHeight);
    // The build label leaves 20 points free on each side of the bar.
    l.buildLabel = QRectF(20, 0, w - 40, M::kBuildBarHeight);
    l.pushView = QRectF(0, -M::kPushBarHeight, w, M::kPushBarHeight);
    // The field and its line both stop 65 points short of the bar's right edge, clear of the
    // 50-point PUSH button. The line at y 35 lies 5 points above the field's bottom (10 + 30).
    l.pushField = QRectF(13, 10, w - 65, 30);
    l.pushLine = QRectF(13, 35, w - 65, line);
    l.pushButton = QRectF(w - 50, 0, 50, M::kPushBarHeight);
    // The list is w − kListShowX wide, so once it moves to x = kListShowX its right edge meets the
    // panel's right edge.
    l.urlsTable = QRectF(w, M::kListTop, w - M::kListShowX, h - M::kListHeightInset);
    l.noticeView = QRectF(0, h, w, M::kNoticeHeight);
    // This box alone is sized by the screen width, not the panel width w.
    l.custApiView = QRectF(0, M::kCustBoxHiddenY, screenWidth, M::kCustBoxHeight);
    return l;
}

// The custom-prefix box's parts, for a box of width w.
constexpr double kCustFieldX = 15;
constexpr double kCustFieldHeight = 30;
constexpr double kCustFieldGap = 5;
constexpr double kCustFirstFieldY = 10;
constexpr double kCustButtonWidth = 60;
constexpr double kCustButtonHeight = 40;

} // namespace

QRectF ActionMenu::panelFrame()
{
    const QRectF screen = UIScreen::mainScreen()->bounds();
    // On a tablet the panel always starts below the status bar. On a phone it does so only from
    // system version 7, yet its height always leaves out kStatusBar.
    if (Utilities::checkIsIPad())
        return QRectF(0, kStatusBar, screen.width(), screen.height() - kStatusBar);
    const double top = UIDevice::currentDevice()->systemVersionNumber() >= 7.0f ? kStatusBar : 0;
    return QRectF(0, top, screen.width(), screen.height() - kStatusBar);
}

void ActionMenu::buildViews()
{
    // Pinch and pan share one handler, which receives the recognizer that fired.
    addGestureRecognizer(new UIPinchGestureRecognizer(this, [this](UIGestureRecognizer *r) { handleGesture(r); }));
    addGestureRecognizer(new UIPanGestureRecognizer(this, [this](UIGestureRecognizer *r) { handleGesture(r); }));

    // The black backdrop starts fully transparent and is added first, so it lies beneath every
    // part built after it.
    auto *back = new UIView(bounds());
    back->setBackgroundColor(Qt::black);
    back->setAlpha(0);
    addSubview(back);
    backView_ = back;

    // createActions runs before buildEntryTable, whose reloadData asks this object for rows at
    // once. The call order is also the stacking order, since each builder adds its view above the
    // earlier ones, leaving the custom box on top.
    createActions();
    buildEntryTable();
    buildBottomBars();
    buildPushBar();
    buildURLsTable();
    buildNoticeView();
    buildCustApiView();
}

// A line is a plain coloured view, and the caller's frame sets its thickness. The line is added to
// parent, not to the panel.
UIView *ActionMenu::addLine(UIView *parent, const QRectF &frame, const QColor &color)
{
    auto *line = new UIView(frame);
    line->setBackgroundColor(color);
    parent->addSubview(line);
    return line;
}

void ActionMenu::buildEntryTable()
{
    // Each builder recomputes the whole layout from the panel's current bounds and the screen
    // width, then uses only its own part.
    const ActionMenuLayout l = actionMenuLayout(bounds().width(), bounds().height(), UIScreen::mainScreen()->bounds().width());
    auto *table = new UITableView(l.entryTable, UITableViewStyle::Plain);
    table->setBackgroundColor(Qt::white);
    table->setRowHeight(kEntryRowHeight);
    // Scrolling is off, and centreEntryTable later fits the frame to the content height so every
    // row shows.
    table->setScrollEnabled(false);
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    table->layer()->setCornerRadius(kCornerRadius);
    table->setDataSource(this);
    table->setDelegate(this);
    addSubview(table);
    actionTable_ = table;
    table->reloadData();
}

void ActionMenu::buildBottomBars()
{
    const ActionMenuLayout l = actionMenuLayout(bounds().width(), bounds().height(), UIScreen::mainScreen()->bounds().width());
    auto *inter = new UIView(l.interView);
    inter->setBackgroundColor(Qt::white);
    inter->layer()->setCornerRadius(kCornerRadius);
    const QStringList titles = clientVersionTitles();
    const double half = kInterWidth / 2;
    for (int i = 0; i < titles.size(); ++i) {
        // Each title gets a half-width slot at x = i × kInterWidth / 2, so two titles fill the
        // view exactly.
        UIButton *button = amTitleButton(QRectF(i * half, 0, half, kInterHeight), titles.at(i), amTextGrey(), amAccent());
        // The title is copied into the lambda so each button passes its own title to
        // chooseClientVersion.
        const QString title = titles.at(i);
        button->addTarget(this, [this, title](UIControl *, UIEvent *) { chooseClientVersion(title); },
                          UIControlEventTouchUpInside);
        inter->addSubview(button);
    }
    // This is a 1-point-wide, 30-point-high divider centred vertically on the boundary between the
    // two halves.
    addLine(inter, QRectF(half, (kInterHeight - 30) / 2, 1, 30), QColor(200, 200, 200));
    addSubview(inter);
    interView_ = inter;

    auto *bar = new UIView(l.versionView);
    bar->setBackgroundColor(Qt::white);
    auto *label = new UILabel(l.buildLabel);
    label->setFont(UIFont::boldSystemFontOfSize(12));
    label->setTextColor(amTextGrey());
    label->setTextAlignment(NSTextAlignment::Left);
    label->setText(buildText());
    bar->addSubview(label);
    buildLabel_ = label;
    // An invisible button covering the whole version bar makes any tap on the bar toggle the inter
    // view.
    UIButton *toggle = UIButton::buttonWithType(UIButtonType::Custom);
    toggle->setFrame(bar->bounds());
    toggle->addTarget(this, [this](UIControl *, UIEvent *) { showInterView(!isInterViewShown()); },
                      UIControlEventTouchUpInside);
    bar->addSubview(toggle);
    addSubview(bar);
    versionView_ = bar;
}

void ActionMenu::buildPushBar()
{
    const ActionMenuLayout l = actionMenuLayout(bounds().width(), bounds().height(), UIScreen::mainScreen()->bounds().width());
    auto *bar = new UIView(l.pushView);
    bar->setBackgroundColor(Qt::white);
    auto *field = new UITextField(l.pushField);
    field->setFont(UIFont::boldSystemFontOfSize(14));
    field->setTextColor(amTextGrey());
    field->setTintColor(amAccent());
    field->setReturnKeyType(UIReturnKeyType::Done);
    field->setDelegate(this);
    // The saved link is read once, at build time. Later saves under kLinkURLKey do not change the
    // field from here.
    const QString link = NSUserDefaults::standardUserDefaults()->stringForKey(QString::fromLatin1(kLinkURLKey));
    if (!link.isEmpty())
        field->setText(link);
    bar->addSubview(field);
    pushField_ = field;
    addLine(bar, l.pushLine, amLineGrey());
    UIButton *push = amTitleButton(l.pushButton, QStringLiteral("PUSH"), amAccent(), QColor(200, 200, 200));
    push->addTarget(this, [this](UIControl *, UIEvent *) { pushAction(); }, UIControlEventTouchUpInside);
    bar->addSubview(push);
    addSubview(bar);
    pushView_ = bar;
}

void ActionMenu::buildURLsTable()
{
    const ActionMenuLayout l = actionMenuLayout(bounds().width(), bounds().height(), UIScreen::mainScreen()->bounds().width());
    auto *list = new AMTableView(l.urlsTable);
    list->setCellClassString(URLListCell::registeredName());
    list->tableView()->setBackgroundColor(Qt::white);
    list->tableView()->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    list->layer()->setCornerRadius(kCornerRadius);
    // Clipping keeps the rows inside the rounded corners set on the layer.
    list->setClipsToBounds(true);
    list->setDelegate(this);
    addSubview(list);
    urlsTable_ = list;
    // These are the list's x positions for the hide and show moves. They match the layout: hidden
    // at the panel's right edge, shown at kListShowX.
    uthideX_ = bounds().width();
    utshowX_ = kListShowX;
}

void ActionMenu::buildNoticeView()
{
    const ActionMenuLayout l = actionMenuLayout(bounds().width(), bounds().height(), UIScreen::mainScreen()->bounds().width());
    auto *notice = new UIView(l.noticeView);
    notice->setBackgroundColor(Qt::transparent);
    auto *shade = new UIView(notice->bounds());
    shade->setBackgroundColor(Qt::black);
    // Only the shade is 85% opaque black. The label sits beside it, not inside it, so the text
    // stays fully opaque.
    shade->setAlpha(0.85);
    notice->addSubview(shade);
    auto *label = new UILabel(notice->bounds());
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Center);
    // Zero lines lets the notice text wrap over as many lines as it needs.
    label->setNumberOfLines(0);
    label->setFont(UIFont::boldSystemFontOfSize(16));
    label->setTextColor(QColor(200, 200, 200));
    notice->addSubview(label);
    addSubview(notice);
    noticeView_ = notice;
    noticeLabel_ = label;
}

UITextField *ActionMenu::addCustField(UIView *box, int tag, double y, const QString &placeholder)
{
    const double w = box->bounds().width();
    // Each field spans the box with kCustFieldX margins on both sides. Its underline sits right at
    // the field's bottom, 10 points in from each edge.
    auto *field = new UITextField(QRectF(kCustFieldX, y, w - 2 * kCustFieldX, kCustFieldHeight));
    // Each field carries its caller's tag, and all three share this object as delegate.
    field->setTag(tag);
    field->setBorderStyle(UITextBorderStyle::None);
    field->setFont(UIFont::boldSystemFontOfSize(12));
    field->setTextColor(amTextGrey());
    field->setPlaceholder(placeholder);
    field->setReturnKeyType(UIReturnKeyType::Done);
    field->setDelegate(this);
    box->addSubview(field);
    addLine(box, QRectF(10, y + kCustFieldHeight, w - 20, actionMenuLineWidth()), amLineGrey());
    return field;
}

void ActionMenu::buildCustApiView()
{
    const ActionMenuLayout l = actionMenuLayout(bounds().width(), bounds().height(), UIScreen::mainScreen()->bounds().width());
    auto *box = new UIView(l.custApiView);
    box->setBackgroundColor(QColor(250, 250, 250));
    if (Utilities::checkIsIPad())
        box->layer()->setCornerRadius(kCornerRadius);
    // Taps inside the box stop here: they neither close the panel nor reach what lies below.
    UIButton *cover = UIButton::buttonWithType(UIButtonType::Custom);
    cover->setFrame(box->bounds());
    cover->setBackgroundColor(Qt::transparent);
    box->addSubview(cover);

    // The fields are 35 points apart (30 high plus a 5-point gap), which puts them at y 10, 45 and
    // 80.
    const double step = kCustFieldHeight + kCustFieldGap;
    addCustField(box, kApiFieldTag, kCustFirstFieldY,
                 QStringLiteral("输入接口如: ") + Utilities::productionApiPrefix());
    addCustField(box, kPushFieldTag, kCustFirstFieldY + step,
                 QStringLiteral("通知如: ") + PXSettings::text(QStringLiteral("developer_panel_push_example")));
    addCustField(box, kTavoFieldTag, kCustFirstFieldY + 2 * step,
                 QStringLiteral("合作商店铺ID (TAVO_ID) 如: ")
                     + PXSettings::text(QStringLiteral("developer_panel_tavo_examples")));

    const double w = box->bounds().width();
    // The caption and SAVE share the box's bottom 40-point strip: the caption on the left half,
    // the button flush right.
    const double bottom = kCustBoxHeight - kCustButtonHeight;
    UIButton *save = amTitleButton(QRectF(w - kCustButtonWidth, bottom, kCustButtonWidth, kCustButtonHeight),
                                   QStringLiteral("SAVE"), amAccent(), QColor(200, 200, 200));
    save->addTarget(this, [this](UIControl *, UIEvent *) { saveCustApiAction(); }, UIControlEventTouchUpInside);
    box->addSubview(save);
    auto *caption = new UILabel(QRectF(kCustFieldX, bottom, w / 2, kCustButtonHeight));
    caption->setFont(UIFont::systemFontOfSize(10));
    caption->setTextColor(QColor(150, 150, 150));
    caption->setText(QStringLiteral("修改自定义接口"));
    box->addSubview(caption);
    addSubview(box);
    custApiView_ = box;
}

void ActionMenu::centreEntryTable()
{
    // Before buildEntryTable has run there is no table, and nothing moves.
    if (!actionTable_)
        return;
    const double contentHeight = actionTable_->contentSize().height();
    QRectF frame = actionTable_->frame();
    // The table is centred vertically at its content height. For example, a 600-high panel with
    // 200 points of content puts it at y 200, and the height is set after the top so the new top
    // is kept.
    frame.setTop((bounds().height() - contentHeight) / 2);
    frame.setHeight(contentHeight);
    actionTable_->setFrame(frame);
}
