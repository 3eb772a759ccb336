/*
 * Lays out the phone form of PXAlertView in passes that must come in order. initWithTitle builds
 * the box, its backdrop, the grey divider, the optional title and message labels and an empty
 * button container, each found again later by tag. addAlertButtonWithTarget fills the container.
 * fixAlertElementsPostions then measures the message, uses placeMessage to choose where the
 * buttons start, sizes and centres the box and lays the buttons side by side. The message label is
 * placed again on a 10 ms timer, and once more for a long message, and each run is skipped if the
 * alert is gone by then.
 */
#include "PXDevLib/PXUILib/PXAlertView/PXiPhoneAlertViewBehavior.h"

#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIButton+ColorButton.h"
#include "platform/foundation/PXDispatch.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPhoneAlertCorner = 10;
constexpr double kPhoneAlertFontSize = 13;
// Measured sizes are clamped to this in both directions, so a huge message cannot size the label
// past 1000 points.
constexpr double kPhoneAlertMeasureLimit = 1000;
// A one-line message of exactly this width is shown left aligned on one line.
constexpr double kPhoneAlertOneLineWidth = 143;
// A measured message taller than this has more than one line, so adjustMessage turns a centred
// message left aligned.
constexpr double kPhoneAlertOneLineHeight = 18;
const char *const kPhoneAlertTextColor = "#5a5a5a";
const char *const kPhoneAlertLineColor = "#eeeeee";
const char *const kPhoneAlertPressedColor = "#f8f8f8";

QColor phoneAlertHex(const char *hex) { return PXFunction::colorFromHexString(QString::fromLatin1(hex)); }

// Size of a message in the alert's 13-point system font when wrapped to `width`; it both sizes the
// label and decides the layout.
QSizeF phoneAlertMessageSize(const QString &text, double width)
{
    const QSizeF s = PXTextMeasure::sizeOfText(text, UIFont::systemFontOfSize(kPhoneAlertFontSize), width,
                                               NSLineBreakMode::ByClipping);
    return QSizeF(std::min(s.width(), kPhoneAlertMeasureLimit), std::min(s.height(), kPhoneAlertMeasureLimit));
}
} // namespace

double PXiPhoneAlertViewBehavior::k(double n)
{
    // Each call floors on its own, so a sum of k values can differ from k of the sum; on a
    // 414-point screen, k(105) = floor(414 x 105 / 375) = 115.
    return std::floor(UIScreen::mainScreen()->bounds().width() * n / kReferenceWidth);
}

void PXiPhoneAlertViewBehavior::initWithTitle(const QString &title, const QString &message, int alignment)
{
    PXAlertView *alert = rootView();
    if (!alert)
        return;
    alert->setBackgroundColor(Qt::transparent);
    const double w = PXAlertView::alertWidth();
    // The box starts centred horizontally at the top with a placeholder height of k(150);
    // fixAlertElementsPostions gives it its real height and centres it vertically.
    auto *box = new UIView(QRectF((alert->frame().width() - w) / 2, 0, w, k(150)));
    box->setTag(PXAlertView::kBoxTag);
    box->setBackgroundColor(Qt::white);
    box->layer()->setCornerRadius(kPhoneAlertCorner);
    alert->addSubview(box);
    auto *bg = new UIView(box->bounds());
    bg->setTag(PXAlertView::kBoxBackgroundTag);
    bg->setBackgroundColor(Qt::white);
    bg->layer()->setCornerRadius(kPhoneAlertCorner);
    box->addSubview(bg);
    // The half-point divider sits at k(105), the default top of the buttons.
    auto *line = new UIView(QRectF(0, k(105) - 0.5, w, 0.5));
    line->setTag(kTextsLineTag);
    line->setBackgroundColor(phoneAlertHex(kPhoneAlertLineColor));
    box->addSubview(line);
    if (!title.isEmpty()) {
        auto *label = new UILabel(QRectF(0, k(28), w, k(21)));
        label->setTag(PXAlertView::kTitleTag);
        label->setBackgroundColor(Qt::transparent);
        label->setTextAlignment(NSTextAlignment::Center);
        label->setTextColor(phoneAlertHex(kPhoneAlertTextColor));
        label->setFont(UIFont::boldSystemFontOfSize(kPhoneAlertFontSize));
        label->setText(title);
        box->addSubview(label);
    }
    if (!message.isEmpty()) {
        // The message keeps a k(35) margin on each side; its y is provisional until adjustMessage
        // runs.
        const double mw = w - k(70);
        auto *label = new UILabel(QRectF(k(35), k(70), mw, phoneAlertMessageSize(message, mw).height()));
        label->setTag(PXAlertView::kMessageTag);
        label->setTextAlignment(PXAlertView::textAlignmentFor(alignment));
        label->setTextColor(phoneAlertHex(kPhoneAlertTextColor));
        label->setFont(UIFont::systemFontOfSize(kPhoneAlertFontSize));
        label->setNumberOfLines(0);
        label->setText(message);
        box->addSubview(label);
    }
    // One point high at the top until the layout moves it and gives it the k(45) button row.
    auto *container = new UIView(QRectF(0, 0, w, 1));
    container->setTag(PXAlertView::kButtonContainerTag);
    box->addSubview(container);
}

PXiPhoneAlertViewBehavior::MessagePlace PXiPhoneAlertViewBehavior::placeMessage(double th, bool hasTitle)
{
    MessagePlace p;
    // Worked at a 375-point screen (k(n) = n) with a title: th 50 gives 38 + 50 = 88, not long, so
    // the buttons start at 105; th 80 gives 118 > 105, long, so the label is 100 high and the
    // buttons start at 20 + 80 + 38 = 138.
    p.firstY = hasTitle ? k(38) : 0;
    p.firstHeight = hasTitle ? k(67) : k(105);
    p.isLong = k(38) + th > k(105);
    p.longHeight = hasTitle ? k(20) + th : k(38) + th + k(20);
    p.buttonsY = p.isLong ? k(20) + th + k(38) : k(105);
    return p;
}

void PXiPhoneAlertViewBehavior::fixAlertElementsPostions()
{
    PXAlertView *alert = rootView();
    UIView *box = alert ? alert->viewWithTag(PXAlertView::kBoxTag) : nullptr;
    if (!box)
        return;
    box->setClipsToBounds(true);
    box->layer()->setCornerRadius(kPhoneAlertCorner);
    UIView *title = box->viewWithTag(PXAlertView::kTitleTag);
    if (title)
        title->setFrame(QRectF(title->frame().x(), k(20), title->frame().width(), title->frame().height()));
    double a = k(105);
    auto *message = dynamic_cast<UILabel *>(box->viewWithTag(PXAlertView::kMessageTag));
    if (message) {
        // Measured at the label's current width, so the layout follows the text and not the height
        // set in initWithTitle.
        const double th = phoneAlertMessageSize(message->text(), message->frame().width()).height();
        const MessagePlace place = placeMessage(th, title != nullptr);
        a = place.buttonsY;
        // Only a long message pushes the divider down to the new top of the buttons.
        if (place.isLong)
            if (UIView *line = box->viewWithTag(kTextsLineTag))
                line->setFrame(QRectF(0, a - 0.5, line->frame().width(), line->frame().height()));
        // The lambda captures this and relies on the alert owning the behaviour; once the QPointer
        // shows the alert is gone, the adjustment is skipped.
        QPointer<PXAlertView> guard(alert);
        dispatch_after(kAdjustDelayMs, alert, [this, guard, place] {
            if (guard)
                adjustMessage(place, 1);
        });
    }
    if (UIView *container = box->viewWithTag(PXAlertView::kButtonContainerTag))
        container->setFrame(QRectF(0, a, container->frame().width(), k(45)));
    // The box is the text area plus one k(45) button row, centred vertically in the alert.
    QRectF bf = box->frame();
    bf.setHeight(a + k(45));
    bf.moveTop((alert->frame().height() - bf.height()) / 2);
    box->setFrame(bf);
    if (UIView *bg = box->viewWithTag(PXAlertView::kBoxBackgroundTag))
        bg->setFrame(QRectF(0, 0, bf.width(), bf.height()));
    fixAlertButtonsPositon();
    const UIInterfaceOrientation o = UIApplication::sharedApplication()->statusBarOrientation();
    // In either landscape orientation, the box's transform is fixed after all frames are set.
    if (o == UIInterfaceOrientation::LandscapeLeft || o == UIInterfaceOrientation::LandscapeRight)
        PXAlertView::fixTransformToView(box);
}

// Step 1 places the message in the text area and fits its alignment to its measure; step 2
// (long messages only, another 0.01 s later) gives it the height that pushed the buttons down.
void PXiPhoneAlertViewBehavior::adjustMessage(const MessagePlace &place, int step)
{
    PXAlertView *alert = rootView();
    auto *message = alert ? dynamic_cast<UILabel *>(alert->viewWithTag(PXAlertView::kMessageTag)) : nullptr;
    if (!message)
        return;
    const QRectF f = message->frame();
    if (step == 2) {
        message->setFrame(QRectF(f.x(), place.firstY, f.width(), place.longHeight));
        return;
    }
    message->setFrame(QRectF(f.x(), place.firstY, f.width(), place.firstHeight));
    const QSizeF measured = phoneAlertMessageSize(message->text(), f.width());
    if (measured.height() > kPhoneAlertOneLineHeight && message->textAlignment() == NSTextAlignment::Center)
        message->setTextAlignment(NSTextAlignment::Left);
    // A message measuring exactly 143 points wide is shown on one line: left aligned and shrunk to
    // its text.
    if (measured.width() == kPhoneAlertOneLineWidth) {
        message->setTextAlignment(NSTextAlignment::Left);
        message->setNumberOfLines(1);
        message->sizeToFit();
    }
    if (!place.isLong)
        return;
    QPointer<PXAlertView> guard(alert);
    dispatch_after(kAdjustDelayMs, alert, [this, guard, place] {
        if (guard)
            adjustMessage(place, 2);
    });
}

void PXiPhoneAlertViewBehavior::fixAlertButtonsPositon()
{
    UIView *container = buttonContainer();
    QList<UIButton *> buttons = PXAlertView::buttonsIn(container);
    const int n = int(buttons.size());
    if (n == 0)
        return;
    // A stable sort keeps equal tags in insertion order, but x comes from each button's tag times
    // the slot width, not from its sorted index.
    std::stable_sort(buttons.begin(), buttons.end(), [](UIButton *a, UIButton *b) { return a->tag() < b->tag(); });
    // Example: alertWidth 270 with 2 buttons gives s = 135; tag 0 sits at x 0 with width 135, and
    // tag 1 at x 135 with width 136.
    const double s = std::floor(PXAlertView::alertWidth() / n);
    const double h = k(45);
    for (int i = 0; i < n; ++i) {
        UIButton *b = buttons[i];
        const bool last = i == n - 1;
        b->setFrame(QRectF(b->tag() * s, 0, last ? s + 1 : s, h));
        b->titleLabel()->setFont(UIFont::systemFontOfSize(kPhoneAlertFontSize));
        b->setTitleColor(Qt::black);
        // The last button gets no divider, and a button that already has one keeps it, so a second
        // layout adds no extra line.
        if (last || b->viewWithTag(kButtonLineTag))
            continue;
        auto *line = new UIView(QRectF(s - 0.5, 0, 0.5, h));
        line->setTag(kButtonLineTag);
        line->setBackgroundColor(phoneAlertHex(kPhoneAlertLineColor));
        // The divider ignores touches, so a press on it still reaches the button.
        line->setUserInteractionEnabled(false);
        b->addSubview(line);
    }
}

void PXiPhoneAlertViewBehavior::addAlertButtonWithTarget(QObject *target, const QString &title, PXAlertAction action,
                                                         long tag)
{
    UIView *container = buttonContainer();
    // A null title adds nothing, but an empty title that is set still makes a button.
    if (!container || title.isNull())
        return;
    UIButton *button = buttonWithColor(Qt::white, phoneAlertHex(kPhoneAlertPressedColor));
    button->setTag(int(tag));
    // Starting frame only; fixAlertButtonsPositon later sets the slot width and the k(45) height.
    button->setFrame(QRectF(0, 0, PXAlertView::alertWidth(), 44));
    button->titleLabel()->setFont(UIFont::systemFontOfSize(kPhoneAlertFontSize));
    button->setTitle(title);
    button->setTitleColor(Qt::black);
    PXAlertView::wireButton(button, rootView(), target, std::move(action));
    container->addSubview(button);
}

UIWindow *PXiPhoneAlertViewBehavior::getRequiredWindowForAlert()
{
    return nullptr;
}
