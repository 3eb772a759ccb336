// The product page's title button: it must look exactly as a button with a title label, in
// every state, at either scale, when moved by fractions of a point and when its title changes.

#include "Classes/ProductPage/ProductPageStyle.h"
#include "Classes/ProductPage/ProductTitleButton.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIImage+Resize.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"
#include "support/PXTestSupport.h"

#include <QImage>

#include <functional>

namespace {

// One button set-up, applied alike to a plain UIButton and to a ProductTitleButton so that their
// pictures can be compared.
struct TitleButtonCase {
    const char *name;
    QSizeF size;
    double fontSize;
    // Passed to setNumberOfLines. The vertical tab case passes 0, with a title of four characters
    // split by newlines.
    int lines;
    QString title;
    // Colours of the normal, highlighted and disabled titles (invalid: not set).
    QColor colours[3];
    // When set, a 1×1 red image becomes the button's background.
    bool background;
    // A title of the selected state (empty: none).
    QString selectedTitle;
};

// The cases cover a background with one colour, a tab with all three colours, a title wider than
// its button with a selected title, and digits and brackets with a selected title.
const TitleButtonCase kTitleButtonCases[] = {
    {"buy button", QSizeF(280, 40), 18, 1, QStringLiteral("加入购物车 (3)"), {Qt::white, QColor(), QColor()}, true, QString()},
    {"vertical tab", QSizeF(60, 80), 20, 0, QStringLiteral("商\n品\n信\n息"),
     {productGrey(150), productGrey(50), productGrey(50)}, false, QString()},
    {"title wider than the button", QSizeF(90, 30), 15, 1, QStringLiteral("a title much wider than its button"),
     {productGrey(50), QColor(), productGrey(200)}, true, QStringLiteral("chosen")},
    {"latin digits", QSizeF(121, 35), 14, 1, QStringLiteral("(12) 9999+"), {productRed(), Qt::black, QColor()}, false,
     QStringLiteral("选中 (1)")},
};

// A template, so the same steps serve both button types. fontAndLines does the type-specific font
// and line set-up first, before colours and titles.
template <typename Button>
void styleTitleButton(Button *button, const TitleButtonCase &c, const std::function<void(Button *)> &fontAndLines)
{
    fontAndLines(button);
    if (c.background)
        button->setBackgroundImage(imageWithColor(productRed(), QSizeF(1, 1)));
    // states[i] pairs with colours[i]. An invalid colour is skipped, so that state keeps whatever
    // the button does by default.
    const unsigned states[] = {UIControlStateNormal, UIControlStateHighlighted, UIControlStateDisabled};
    for (int i = 0; i < 3; ++i)
        if (c.colours[i].isValid())
            button->setTitleColor(c.colours[i], states[i]);
    button->setTitle(c.title);
    if (!c.selectedTitle.isEmpty())
        button->setTitle(c.selectedTitle, UIControlStateSelected);
}

// What a window shows of `button` (on a holder at fractional places) through a sequence of
// moves, state changes and a new title, at one scale.
QList<QImage> titleButtonLooks(UIWindow *window, UIControl *button, const std::function<void(const QString &)> &retitle, double scale)
{
    // The holder's fractional origin puts the button between whole pixels at both scales. Later
    // moves keep changing the fraction.
    auto *holder = new UIView(QRectF(20.25, 30.5, 400, 200));
    holder->setBackgroundColor(productGrey(250));
    window->addSubview(holder);
    // Puts the button at (10, 10) in the holder and keeps its size.
    button->setFrame(QRectF(QPointF(10, 10), button->frame().size()));
    holder->addSubview(button);
    // Eight looks in all: the start, three moves, highlighted, disabled, selected, and the new
    // title at a new place.
    QList<QImage> looks;
    const auto look = [&] { looks.append(window->snapshotImage(scale)); };
    look();
    // Three more places for the holder, the last back at the start.
    for (const QPointF &at : {QPointF(60.75, 91.3), QPointF(61.5, 120), QPointF(20.25, 30.5)}) {
        holder->setFrame(QRectF(at, holder->frame().size()));
        look();
    }
    button->setHighlighted(true);
    look();
    button->setHighlighted(false);
    button->setEnabled(false);
    look();
    button->setEnabled(true);
    button->setSelected(true);
    look();
    button->setSelected(false);
    // Moves once more before the retitle, so the new title is also checked at a new fractional
    // place.
    holder->setFrame(QRectF(QPointF(33.4, 41.6), holder->frame().size()));
    retitle(QStringLiteral("立即购买 (12)"));
    look();
    delete holder;
    return looks;
}

TEST(ProductTitleButtonTest, LooksAsAButtonWithATitleLabel)
{
    UIWindow window(QRectF(0, 0, 500, 400));
    window.setBackgroundColor(Qt::white);
    for (const TitleButtonCase &c : kTitleButtonCases) {
        SCOPED_TRACE(c.name);
        for (double scale : {1.0, 2.0}) {
            SCOPED_TRACE(scale);
            // A fresh reference is made for each scale, since each run of titleButtonLooks changes
            // its state and title.
            auto *reference = new UIButton(QRectF(QPointF(), c.size));
            styleTitleButton<UIButton>(reference, c, [&c](UIButton *b) {
                b->titleLabel()->setFont(UIFont::systemFontOfSize(c.fontSize));
                b->titleLabel()->setNumberOfLines(c.lines);
            });
            const QList<QImage> expected =
                titleButtonLooks(&window, reference, [reference](const QString &t) { reference->setTitle(t); }, scale);

            auto *button = new ProductTitleButton(QRectF(QPointF(), c.size));
            styleTitleButton<ProductTitleButton>(button, c, [&c](ProductTitleButton *b) {
                b->setTitleFont(UIFont::systemFontOfSize(c.fontSize));
                b->setNumberOfLines(c.lines);
            });
            // The product button must draw its title without any subview, while the reference
            // draws through its titleLabel.
            EXPECT_TRUE(button->subviews().isEmpty());
            const QList<QImage> looks = titleButtonLooks(&window, button, [button](const QString &t) { button->setTitle(t); }, scale);

            // An unstyled, untitled button. None of its looks may equal the product button's, so
            // that two buttons drawing nothing cannot pass by matching each other.
            auto *untitled = new ProductTitleButton(QRectF(QPointF(), c.size));
            const QList<QImage> blank = titleButtonLooks(&window, untitled, [](const QString &) {}, scale);
            ASSERT_EQ(looks.size(), expected.size());
            for (int i = 0; i < looks.size(); ++i) {
                // The images are compared with ==, so they must match pixel for pixel.
                EXPECT_TRUE(looks.at(i) == expected.at(i)) << "look " << i;
                EXPECT_FALSE(looks.at(i) == blank.at(i)) << "look " << i;
            }
        }
    }
}

} // namespace
