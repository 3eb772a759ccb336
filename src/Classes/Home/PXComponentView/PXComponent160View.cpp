/*
 * Builds a keyword board of 5 x 6 bordered text buttons in a white container, colouring each
 * column's top row with the header colour from page_name. buildContent makes every button empty
 * and then calls configView, which alone fills titles and links by computing each word's tag.
 * Later calls of configView write over the same buttons. A tap routes the button's link when it
 * has one and logs the tap either way.
 */
#include "Classes/Home/PXComponentView/PXComponent160View.h"

#include "Classes/Home/PXComponentView/UIButton+CMS_LINK_URL.h"
#include "Classes/Main/PXUIUtils.h"
#include "Common/UserLog/UserOperateLog.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"

namespace {
constexpr double kFloor160Height = 305;
} // namespace

QRectF PXComponent160View::buttonFrame(int column, int row)
{
    // Buttons are 178 x 40 on a 188 x 45 grid, which leaves 10-point and 5-point gaps. For
    // example, column 4, row 5 lies at (762, 245) and ends at x = 940 and y = 285, inside the
    // 305-point floor.
    return QRectF(10 + 188.0 * column, 20 + 45.0 * row, 178, 40);
}

QColor PXComponent160View::getGuanColorFromComponentDict(const PXJson &componentDict)
{
    const QStringList parts = textOf(componentDict["page_name"]).split(QLatin1Char('|'));
    // A page_name of "a|FF8800" hands "FF8800" to the hex parser; a name without "|" gives light
    // grey.
    if (parts.size() > 1)
        return PXFunction::colorFromHexString(parts.at(1));
    return QColor(240, 240, 240);
}

PXComponent160View::PXComponent160View(const PXJson &componentDict)
    : PXComponentView(componentDict)
{
    setFrame(QRectF(0, 0, kFloorWidth, kFloor160Height));
    finishConstruction();
}

void PXComponent160View::buildContent()
{
    const PXJson &componentDict = this->componentDict();
    auto *container = new UIView(QRectF(0, 0, kFloorWidth, kFloor160Height));
    container->setBackgroundColor(Qt::white);
    addSubview(container);
    container_ = container;

    const QColor header = getGuanColorFromComponentDict(componentDict);
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            auto *button = cmsLinkButton();
            button->setFrame(buttonFrame(c, r));
            button->setTag(buttonTag(c, r));
            button->layer()->setBorderWidth(1);
            button->layer()->setBorderColor(QColor(220, 220, 220));
            button->setContentEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 10));
            button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
            if (r == 0) {
                // Header rows and plain rows differ only in their background picture and title
                // colour; the background picture is a 1 x 1 image of the colour.
                button->setBackgroundImage(imageWithColor(header, QSizeF(1, 1)), UIControlStateNormal);
                button->setTitleColor(Qt::white, UIControlStateNormal);
            } else {
                button->setBackgroundImage(imageWithColor(Qt::white, QSizeF(1, 1)), UIControlStateNormal);
                button->setTitleColor(QColor(50, 50, 50), UIControlStateNormal);
            }
            button->addTarget(this,
                              [this](UIControl *sender, UIEvent *) { buttonPressed(static_cast<UIButton *>(sender)); },
                              UIControlEventTouchUpInside);
            container->addSubview(button);
        }
    }
    // Titles and links come only from configView, so without this call the board would stay blank.
    configView();
}

PXComponent160View::~PXComponent160View() = default;

void PXComponent160View::configView()
{
    const QList<PXJson> columns = componentDict()["content"]["value"].elements();
    for (int i = 0; i < columns.size(); ++i) {
        const auto members = columns.at(i).members();
        if (members.isEmpty())
            continue;
        // The word list is the last of the item's members in the order members() lists them. An
        // item with no members, or whose last value is not an array, is skipped, and its column
        // keeps its earlier words.
        const PXJson words = members.last().second;
        if (!words.isArray())
            continue;
        const QList<PXJson> list = words.elements();
        // The tag rule alone decides where a word lands: words past a column's sixth find no
        // button up to the tenth and from the eleventh on reach the next column's buttons, whose
        // own words, filled later, overwrite them.
        for (int j = 0; j < list.size(); ++j) {
            // 10 * i + 10 + j equals buttonTag(i, j): word 2 of item 1 goes to tag 22, which is
            // column 1, row 2.
            auto *button = dynamic_cast<UIButton *>(viewWithTag(10 * i + 10 + j));
            if (!button)
                continue;
            button->setTitle(textOf(list.at(j)["show_word"]), UIControlStateNormal);
            setCmsLinkUrl(button, textOf(list.at(j)["link_url"]));
        }
    }
}

void PXComponent160View::buttonPressed(UIButton *sender)
{
    const QString link = cmsLinkUrl(sender);
    if (!link.isEmpty())
        PXUIUtils::actionForLinkURL(link);
    // The tap is logged even when the button has no link.
    UserOperateLog::AddUserOperate(1002, 9002, QString(), QString::number(floorIndex()));
}
