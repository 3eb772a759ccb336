/*
 * Value buttons for the colour and size chooser, driven by notifications: each button observes its
 * row's name, a post carrying a text as its object selects the button with that title and
 * unselects the rest, and a post carrying a non-empty "attr_array" list enables only the buttons
 * whose titles are in it. postAttrArray builds such a list post from JSON, and narrowTo applies
 * the same enabling rule straight to one button. The row view narrows its scroll content to the
 * tiles' width.
 */
#include "Classes/ProductPage/CSButton.h"

#include "Classes/ProductPage/ProductPageStyle.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

namespace {
constexpr int kCSUnselectedGrey = 150;
constexpr int kCSSelectedGrey = 50;
constexpr int kCSBorderGrey = 200;
constexpr int kCSDisabledGrey = 217;
} // namespace

CSButton::CSButton(const QString &notifyName)
{
    setBackgroundColor(Qt::white);
    titleLabel()->setFont(UIFont::systemFontOfSize(14));
    // Highlighted, disabled and selected states all use the unselected grey; only the normal
    // state's title colour follows selection.
    for (unsigned state : {unsigned(UIControlStateHighlighted), unsigned(UIControlStateDisabled), unsigned(UIControlStateSelected)})
        setTitleColor(productGrey(kCSUnselectedGrey), state);
    layer()->setBorderWidth(1);
    // Starts unselected: grey title and grey border.
    setSelectState(false);
    // Observed only under a valid name. The callback captures this, so the destructor's removal
    // keeps the center from calling a destroyed button.
    if (PXFunction::checkStringValid(PXJson::fromString(notifyName))) {
        notifyName_ = notifyName;
        NSNotificationCenter::defaultCenter()->addObserver(this, notifyName,
                                                           [this](const NSNotification &n) { notifyDidRecieved(n); });
    }
}

CSButton::~CSButton()
{
    NSNotificationCenter::defaultCenter()->removeObserver(this);
}

void CSButton::setSelectState(bool selected)
{
    selectState_ = selected;
    setTitleColor(productGrey(selected ? kCSSelectedGrey : kCSUnselectedGrey), UIControlStateNormal);
    layer()->setBorderColor(selected ? productRed() : productGrey(kCSBorderGrey));
}

void CSButton::setEnableState(bool enabled)
{
    setEnabled(enabled);
    setBackgroundColor(enabled ? QColor(Qt::white) : productGrey(kCSDisabledGrey));
}

void CSButton::postAttrArray(const QString &notifyName, const PXJson &values)
{
    // A value that is not an array, or an empty array, posts nothing, so the row keeps its current
    // enabling.
    if (!values.isArray() || values.count() == 0)
        return;
    QVariantList list;
    for (const PXJson &v : values.elements())
        list.append(v.isString() ? QVariant(v.toString()) : QVariant());
    // The post has no object, so receivers leave their selection alone and only re-enable.
    NSNotificationCenter::defaultCenter()->postNotificationName(notifyName, nullptr, QVariantMap{{QString::fromLatin1(kAttrArrayKey), list}});
}

void CSButton::narrowTo(const PXJson &values)
{
    if (!values.isArray() || values.count() == 0)
        return;
    const QString title = titleForState(UIControlStateNormal);
    bool found = false;
    // found stays true once set. E.g. values ["红","蓝"]: a "蓝" button is enabled, a "绿" one is
    // disabled with a grey background.
    for (const PXJson &v : values.elements())
        found = found || (v.isString() && v.toString() == title);
    setEnableState(found);
}

void CSButton::notifyDidRecieved(const NSNotification &notification)
{
    const QString title = titleForState(UIControlStateNormal);
    const bool titleValid = PXFunction::checkStringValid(PXJson::fromString(title));
    const QVariant object = notification.objectValue();
    // The selection part: both the object and the title must be valid texts, and the button is
    // selected exactly when they are equal.
    if (object.typeId() == QMetaType::QString && PXFunction::checkStringValid(PXJson::fromString(object.toString())) && titleValid)
        setSelectState(object.toString() == title);
    const QVariant list = notification.userInfo().value(QString::fromLatin1(kAttrArrayKey));
    // A post without a list, such as a selection post, stops here and leaves enabling unchanged.
    if (list.typeId() != QMetaType::QVariantList && list.typeId() != QMetaType::QStringList)
        return;
    const QVariantList values = list.toList();
    // An empty list narrows nothing.
    if (values.isEmpty())
        return;
    bool found = false;
    for (const QVariant &v : values)
        found = found || (v.typeId() == QMetaType::QString && PXFunction::checkStringValid(PXJson::fromString(v.toString()))
                          && v.toString() == title);
    // Enabled only when some valid text element equals the title.
    setEnableState(found);
}

void ColorAdnSizeView::setContentViewContentSize(double maxRight)
{
    // The content is as wide as the rightmost tile's right edge and zero high.
    contentView()->setContentSize(QSizeF(maxRight, 0));
}
