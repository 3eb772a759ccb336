/*
 * Builds one of three floor layouts chosen by the component's model_name: a scrolling row of
 * function buttons with unread badges, or one of two fixed mosaics of picture buttons. The
 * constructor reads the name and sets the matching height. buildContent then makes the row or the
 * ground view and fills it through makeButton, so every button gets its picture, link and tap
 * handling the same way. configView refreshes the content for a new dictionary: it rebuilds the
 * row, or updates mosaic tiles in place by their tags.
 */
#include "Classes/Home/PXComponentView/PXComponent98View.h"

#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/MyPelora/PXBadgeView.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXUILib/PXWebImage/UIButton+PXWebImageEngine.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"

namespace {
const QString kFunctionButton = QStringLiteral("function_button");
const QString kOutlets = QStringLiteral("outlets");
const QString kStyle23 = QStringLiteral("style23");

// The personal centre reads this key to pick the section it opens on.
const QString kMyPeloraIndexKey = QStringLiteral("mypeloravc index");

} // namespace

PXComponent98View::PXComponent98View(const PXJson &componentDict)
    : PXComponentView(componentDict)
{
    // Read once and kept: the frame, buildContent and configView all branch on this value, and a
    // later dictionary does not change it.
    model_ = textOf(componentDict["content"]["conf"]["model_name"]);
    // Any other layout name: nothing is built and the frame stays zero.
    if (model_ == kFunctionButton)
        setFrame(QRectF(0, 0, kFloorWidth, 130));
    else if (model_ == kOutlets)
        setFrame(QRectF(0, 0, kFloorWidth, 390));
    else if (model_ == kStyle23)
        setFrame(QRectF(0, 0, kFloorWidth, 375));
    finishConstruction();
}

void PXComponent98View::buildContent()
{
    // Each branch builds a ground exactly as large as the frame the constructor gave that model;
    // an unknown model builds nothing.
    if (model_ == kFunctionButton) {
        auto *row = new UIScrollView(QRectF(0, 0, kFloorWidth, 130));
        row->setBackgroundColor(Qt::white);
        row->setShowsHorizontalScrollIndicator(false);
        row->setTag(kFunctionRowTag);
        addSubview(row);
        functionRow_ = row;
        buildFunctionButtons();
    } else if (model_ == kOutlets) {
        auto *ground = new UIView(QRectF(0, 0, kFloorWidth, 390));
        ground->setBackgroundColor(QColor(203, 0, 12));
        addSubview(ground);
        backgroundView_ = ground;
        buildMosaic(mosaicRects(model_), false);
    } else if (model_ == kStyle23) {
        auto *ground = new UIView(QRectF(0, 0, kFloorWidth, 375));
        addSubview(ground);
        backgroundView_ = ground;
        buildMosaic(mosaicRects(model_), true);
    }
}

PXComponent98View::~PXComponent98View() = default;

QList<QRectF> PXComponent98View::mosaicRects(const QString &model)
{
    // Rectangles are listed in item order, so item i takes rectangle i and tag i + 1; the outlets
    // table has 18 entries and the style23 table 15.
    if (model == kOutlets) {
        return {
            {5, 10, 180, 85},    {5, 105, 180, 180},  {5, 295, 180, 85},   {195, 10, 85, 85},
            {195, 105, 85, 85},  {195, 200, 180, 180}, {290, 10, 180, 180}, {385, 200, 180, 85},
            {385, 295, 180, 85}, {480, 10, 85, 85},    {480, 105, 85, 85},  {575, 10, 180, 180},
            {575, 200, 180, 85}, {575, 295, 85, 85},   {670, 295, 85, 85},  {765, 10, 180, 85},
            {765, 105, 180, 85}, {765, 200, 180, 180},
        };
    }
    if (model == kStyle23) {
        return {
            {10, 0, 182, 114},   {10, 113, 182, 262}, {191, 0, 117, 114},  {191, 113, 117, 113},
            {191, 225, 117, 150}, {307, 0, 148, 226},  {307, 225, 148, 150}, {454, 0, 117, 114},
            {454, 113, 117, 113}, {454, 225, 117, 150}, {570, 0, 186, 188},  {570, 187, 186, 94},
            {570, 280, 186, 95},  {755, 0, 182, 188},  {755, 187, 182, 188},
        };
    }
    return {};
}

UIButton *PXComponent98View::makeButton(const QRectF &frame, const PXJson &item)
{
    auto *button = cmsLinkButton();
    button->setFrame(frame);
    setBackgroundImageWithUrl(button, textOf(item["img_url"]), UIControlStateNormal, this, false);
    setCmsLinkUrl(button, textOf(item["link_url"]));
    button->addTarget(this, [this](UIControl *sender, UIEvent *) { buttonPressed(static_cast<UIButton *>(sender)); },
                      UIControlEventTouchUpInside);
    return button;
}

void PXComponent98View::buildFunctionButtons()
{
    if (!functionRow_)
        return;
    const QList<PXJson> items = itemsOf(componentDict()).elements();
    double right = 0;
    for (int i = 0; i < items.size(); ++i) {
        const PXJson &item = items.at(i);
        // Button i spans x = 80 + 140i to 170 + 140i, 20 points from the top: the third starts at
        // 360 and ends at 450.
        UIButton *button = makeButton(QRectF(80 + 140.0 * i, 20, 90, 90), item);
        functionRow_->addSubview(button);
        // The unread dot overhangs the button's top right corner.
        auto *badge = new PXBadgeView(QRectF(88, -4, 8, 8));
        badge->setLinkURL(textOf(item["link_url"]));
        button->addSubview(badge);
        right = button->frame().right();
    }
    // Leaves 80 points after the last button: with three buttons the content is 450 + 80 = 530
    // wide. With none it is 110, narrower than the row, so nothing scrolls.
    functionRow_->setContentSize(QSizeF(items.isEmpty() ? 110 : right + 80, 130));
}

void PXComponent98View::buildMosaic(const QList<QRectF> &rects, bool bordered)
{
    const QList<PXJson> items = itemsOf(componentDict()).elements();
    // A mosaic is drawn for its exact number of pictures only.
    if (!backgroundView_ || rects.isEmpty() || items.size() != rects.size())
        return;
    for (int i = 0; i < rects.size(); ++i) {
        UIButton *button = makeButton(rects.at(i), items.at(i));
        // Tags start at 1, which lets configView find item i's tile with viewWithTag(i + 1).
        button->setTag(i + 1);
        if (bordered) {
            button->layer()->setBorderWidth(1);
            button->layer()->setBorderColor(QColor(220, 220, 220));
        }
        backgroundView_->addSubview(button);
    }
}

void PXComponent98View::configView()
{
    if (model_ == kFunctionButton) {
        if (!functionRow_)
            return;
        // The function row is cleared and rebuilt, so its button count and content width can
        // change with the new dictionary.
        const QList<UIView *> old = functionRow_->subviews();
        for (UIView *v : old)
            v->removeFromSuperview();
        buildFunctionButtons();
        return;
    }
    // Mosaics keep their buttons and only rebind each picture and link, so a new dictionary with a
    // different item count adds or drops no tiles.
    if (model_ != kOutlets && model_ != kStyle23)
        return;
    const QList<PXJson> items = itemsOf(componentDict()).elements();
    for (int i = 0; i < items.size(); ++i) {
        auto *button = dynamic_cast<UIButton *>(viewWithTag(i + 1));
        // An item without a tile is skipped, such as one past the built count, or any item when
        // the mosaic was never built.
        if (!button)
            continue;
        setCmsLinkUrl(button, textOf(items.at(i)["link_url"]));
        setBackgroundImageWithUrl(button, textOf(items.at(i)["img_url"]), UIControlStateNormal, this, false);
    }
}

void PXComponent98View::buttonPressed(UIButton *sender)
{
    // Every tap is logged, whatever the link or device, before anything else happens.
    UserOperateLog::AddUserOperate(1002, 9002, QString(), QString::number(floorIndex()));
    const QString link = cmsLinkUrl(sender);
    PXUIUtils::actionForLinkURL(link);
    // Only on the pad idiom does a link also choose the personal-centre section; elsewhere the tap
    // ends after routing.
    if (UI_USER_INTERFACE_IDIOM() != UIUserInterfaceIdiom::Pad)
        return;
    QString section;
    // A link starting with "wishlist" stores "1", and the two exact links below store themselves.
    // Any other link stores nothing and leaves the saved section as it was.
    if (link.startsWith(QLatin1String("wishlist")))
        section = QStringLiteral("1");
    else if (link == QLatin1String("cms://page_id=-2000"))
        section = link;
    else if (link == QLatin1String("cpoints://"))
        section = link;
    if (section.isEmpty())
        return;
    NSUserDefaults *defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(section, kMyPeloraIndexKey);
    // Flushes the defaults right after the write, so the section is stored before the screen the
    // link opens reads it.
    defaults->synchronize();
}
