/*
 * Tests the PXFunction helpers, each against hand-built inputs: screen size and screen class
 * lookup, camera and photo permission answers driven by settable statuses, text measurement, the
 * strike line added to labels, class-based view search, delegate clearing through
 * PXDelegateClearing, blur images, and method exchange in PXMethodTable. Some tests change
 * process-wide state and put it back before they end so later tests start from the defaults. The
 * permission test returns both statuses to NotDetermined, and the method tests call
 * PXMethodTable::reset both before and after their checks. View trees are rooted in a unique_ptr,
 * and children made with new are attached through addSubview or insertSubview.
 */
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXMethodTable.h"
#include "PXDevLib/PXFuncLib/PXFunction/UIImage+ImageEffects.h"
#include "support/PXTestSupport.h"

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"

#include <memory>

namespace {
// Has no members of its own; its address serves only as a non-null delegate that the checks
// compare against.
struct NoopScrollDelegate : UIScrollViewDelegate {};

// A widget of the app with a delegate of its own.
class OwnDelegateView : public UIImageView, public PXDelegateClearing
{
public:
    // This is the PXDelegateClearing hook that the release helpers call; it only nulls the field,
    // so the test can read the outcome directly.
    void clearDelegate() override { delegate = nullptr; }
    // Starts as this rather than nullptr, so a delegate that was cleared can be told apart from
    // one that was left alone.
    void *delegate = this;
};
// Matches OwnDelegateView but derives from plain UIView, so a release filtered on UIImageView must
// skip it.
class OtherOwnView : public UIView, public PXDelegateClearing
{
public:
    void clearDelegate() override { delegate = nullptr; }
    void *delegate = this;
};
} // namespace

TEST(FunctionDevice, ScreenAndDevice)
{
    const QSizeF first = PXFunction::pxIPadScreenSize();
    EXPECT_EQ(first, QSizeF(1024, 768));
    // A second call must return the same size as the first.
    EXPECT_EQ(PXFunction::pxIPadScreenSize(), first);
    EXPECT_TRUE(PXFunction::checkIsIPad());
    EXPECT_TRUE(PXFunction::isiOS7OrLater());
    // The expected value equals the class that the table below gives for a 2048 x 1536 mode.
    EXPECT_EQ(PXFunction::currentDevice(), 1);   // 2048 x 1536
    EXPECT_FALSE(PXFunction::getDeviceType().isEmpty());
    // Width and height are not swapped into one order: 640x960 gives 0, but 960x640 gives 1;
    // 640x1136 and 2048x1536 give 1, 750x1334 gives 2, and 1242x2208 and 1125x2001 both give 3.
    struct Case { int w, h, expected; } cases[] = {
        {640, 960, 0}, {640, 1136, 1}, {750, 1334, 2}, {1242, 2208, 3}, {1125, 2001, 3}, {2048, 1536, 1}, {960, 640, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(PXFunction::screenClassForModeSize(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(FunctionDevice, PermissionTable)
{
    // Only NotDetermined and Authorized count as allowed; Restricted, Denied and the out-of-range
    // value 7 are refused.
    struct Case { PXAuthorizationStatus status; bool expected; } cases[] = {
        {PXAuthorizationStatus::NotDetermined, true}, {PXAuthorizationStatus::Restricted, false},
        {PXAuthorizationStatus::Denied, false}, {PXAuthorizationStatus::Authorized, true},
        {PXAuthorizationStatus(7), false}};
    for (const Case &c : cases) {
        // Both statuses get the same value each round, so the camera check and the photo library
        // check must agree.
        PXFunction::setCameraAuthorizationStatus(c.status);
        PXFunction::setPhotoLibraryAuthorizationStatus(c.status);
        EXPECT_EQ(PXFunction::isCanPhoto(), c.expected) << int(c.status);
        EXPECT_EQ(PXFunction::isCanALAssetsLibrary(), c.expected) << int(c.status);
    }
    PXFunction::setCameraAuthorizationStatus(PXAuthorizationStatus::NotDetermined);
    PXFunction::setPhotoLibraryAuthorizationStatus(PXAuthorizationStatus::NotDetermined);
}

TEST(FunctionDevice, TextMeasuring)
{
    const QFont font = UIFont::systemFontOfSize(14);
    // A null string has no lines, while the empty literal on the next line still counts as one
    // line.
    EXPECT_EQ(PXFunction::getLinesForString(QString(), font, 100), 0);
    EXPECT_EQ(PXFunction::getLinesForString(QStringLiteral(""), font, 100), 1);
    EXPECT_EQ(PXFunction::getWidthForString(QStringLiteral(""), font, 20), 0.f);
    EXPECT_EQ(PXFunction::getHeightForString(QString(), font, 100), 0.f);
    EXPECT_EQ(PXFunction::getLinesForString(QStringLiteral("Hello"), font, 300), 1);

    // Three words that each fill most of the width wrap to three lines.
    const float word = PXFunction::getWidthForString(QStringLiteral("abcdefghij"), font, 20);
    ASSERT_GT(word, 0.f);
    const QString three = QStringLiteral("abcdefghij abcdefghij abcdefghij");
    // A limit of 1.3 words holds one word but never two plus a space: if a word is 70 wide, the
    // limit is 91, so each of the three words takes its own line.
    EXPECT_EQ(PXFunction::getLinesForString(three, font, word * 1.3f), 3);
    // With height 20 the whole string stays on one line, so its width must match PXTextMeasure's
    // single-line width within 1 pixel.
    EXPECT_NEAR(PXFunction::getWidthForString(three, font, 20), PXTextMeasure::widthOfText(three, font), 1.0);
    // The free side is limited.
    EXPECT_LE(PXFunction::getHeightForString(QString(4000, QLatin1Char('x')), font, 5), 3000.f);
}

TEST(FunctionDevice, AddLineToLabel)
{
    auto label = std::make_unique<UILabel>(QRectF(10, 20, 300, 30));
    PXFunction::addLineToLabel(label.get(), Qt::red);   // empty text: nothing
    // With empty text the frame keeps its width of 300 and no subview is added.
    EXPECT_EQ(label->frame().width(), 300);
    EXPECT_TRUE(label->subviews().isEmpty());

    label->setText(QStringLiteral("¥99.00"));
    // With text, the label shrinks to its text width; its origin and height are kept.
    PXFunction::addLineToLabel(label.get(), Qt::red);
    const double w = PXTextMeasure::widthOfText(label->text(), label->font());
    EXPECT_NEAR(label->frame().width(), w, 1.0);
    EXPECT_EQ(label->frame().topLeft(), QPointF(10, 20));
    EXPECT_EQ(label->frame().height(), 30);
    ASSERT_EQ(label->subviews().size(), 1);
    UIView *line = label->subviews().first();
    // The line is 1 high at y 15, half the height of 30, and reaches 3 past each side: x is -3 and
    // the width is the text width + 6.
    EXPECT_EQ(line->frame(), QRectF(-3, 15, label->frame().width() + 6, 1));
    EXPECT_EQ(line->backgroundColor(), QColor(Qt::red));
    // A null label is accepted; the test only needs the call to return.
    PXFunction::addLineToLabel(nullptr, Qt::red);
}

TEST(FunctionDevice, FindViewsByClass)
{
    auto root = std::make_unique<UIView>(QRectF(0, 0, 100, 100));
    // A root with no subviews gives no value at all, just like null; a tree without a match gives
    // an empty list instead, as checked at the end.
    EXPECT_FALSE(PXFunction::findAllSpecifyViewByClass<UIImageView>(root.get()).has_value());
    EXPECT_FALSE(PXFunction::findAllSpecifyViewByClass<UIImageView>(nullptr).has_value());

    // The only child is of the class and has children of the class: only the child.
    auto *child = new UIImageView();
    child->addSubview(new UIImageView());
    root->addSubview(child);
    // The search does not descend into a match, so the UIImageView inside child is not reported.
    auto found = PXFunction::findAllSpecifyViewByClass<UIImageView>(root.get());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, QList<UIView *>{child});

    // Other views are searched, in subview order; derived classes count.
    auto *plain = new UIView();
    auto *deep = new OwnDelegateView();
    plain->addSubview(deep);
    // Inserting at index 0 puts plain before child; deep is reached through plain, which does not
    // match, and it counts because OwnDelegateView derives from UIImageView.
    root->insertSubview(plain, 0);
    found = PXFunction::findAllSpecifyViewByClass<UIImageView>(root.get());
    EXPECT_EQ(*found, (QList<UIView *>{deep, child}));

    found = PXFunction::findAllSpecifyViewByClass<UITableView>(root.get());
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->isEmpty());
}

TEST(FunctionDevice, ReleaseDelegates)
{
    NoopScrollDelegate delegate;
    auto root = std::make_unique<UIScrollView>(QRectF(0, 0, 100, 100));
    // One delegate is shared by the root and the inner scroll view, so the later checks can
    // compare both against the same address.
    root->setDelegate(&delegate);
    auto *scroll = new UIScrollView();
    scroll->setDelegate(&delegate);
    auto *middle = new UIView();
    auto *nested = new OwnDelegateView();   // an image view class, two levels below the scroll view
    auto *other = new OtherOwnView();
    middle->addSubview(nested);
    scroll->addSubview(middle);
    root->addSubview(scroll);
    root->addSubview(other);

    // The filtered release clears only views of the class, even two levels below a scroll view;
    // the scroll view and the plain UIView keep their delegates.
    PXFunction::safelyReleaseDelegateForClass<UIImageView>(root.get());
    EXPECT_EQ(scroll->delegate(), &delegate);
    EXPECT_EQ(nested->delegate, nullptr);
    EXPECT_NE(other->delegate, nullptr);

    // The unfiltered release clears scroll view delegates and every PXDelegateClearing view below
    // the root, but not the root's own delegate.
    PXFunction::safelyReleaseDelegate(root.get());
    EXPECT_EQ(scroll->delegate(), nullptr);
    EXPECT_EQ(other->delegate, nullptr);
    EXPECT_EQ(root->delegate(), &delegate);   // the view itself is left alone
}

TEST(FunctionDevice, BlurView)
{
    // The left half is black and the right half is white, split at x 100.
    auto source = std::make_unique<UIView>(QRectF(0, 0, 200, 100));
    source->setBackgroundColor(Qt::black);
    auto *half = new UIView(QRectF(100, 0, 100, 100));
    half->setBackgroundColor(Qt::white);
    source->addSubview(half);
    std::unique_ptr<UIImageView> blur(PXFunction::createBlurView(source.get()));
    ASSERT_TRUE(blur);
    // The blur view covers the main screen's bounds, not the source's frame.
    EXPECT_EQ(blur->frame(), UIScreen::mainScreen()->bounds());
    EXPECT_TRUE(blur->isUserInteractionEnabled());
    EXPECT_EQ(blur->alpha(), 1.0);
    const QImage img = blur->image().toImage();
    ASSERT_FALSE(img.isNull());
    // The image is twice the source in each direction, so the black and white edge falls at x 200.
    EXPECT_EQ(img.size(), QSize(400, 200));
    // Blurred across the edge and tinted white: the edge is grey, the black side got lighter.
    const QColor edge = img.pixelColor(200, 100);
    // Both limits together show the edge pixel is mixed, neither black nor white.
    EXPECT_GT(edge.red(), 100);
    EXPECT_LT(edge.red(), 250);
    EXPECT_GE(img.pixelColor(5, 100).red(), 120);   // white at alpha 0.5 over black
}

TEST(FunctionDevice, BlurKeepsMaskedOutParts)
{
    // Black on the left, white from x 20, so pixel 19 sits right next to the edge.
    QImage img(40, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            img.setPixelColor(x, y, Qt::white);
    QImage mask(40, 40, QImage::Format_ARGB32_Premultiplied);
    // A fully transparent mask, so no pixel should take the blurred result.
    mask.fill(Qt::transparent);
    const QImage out = applyBlurWithRadius(img, 4, QColor(), 1.0, mask);
    EXPECT_EQ(out.pixelColor(19, 20), QColor(Qt::black));   // mask transparent: original kept
    const QImage blurred = applyBlurWithRadius(img, 4, QColor(), 1.0);
    // Without a mask, radius 4 pulls white into pixel 19, lifting its red above 40.
    EXPECT_GT(blurred.pixelColor(19, 20).red(), 40);
    // A null input image gives a null result.
    EXPECT_TRUE(applyBlurWithRadius(QImage(), 4, QColor(), 1).isNull());
}

namespace {
class BaseController : public UIViewController
{
    Q_OBJECT
};
class DerivedController : public BaseController
{
    Q_OBJECT
};
// The returned Imp ignores its receiver and arguments and returns the fixed text; t points to a
// string literal, so it stays valid.
PXMethodTable::Imp text(const char *t)
{
    return [t](QObject *, const QVariantList &) { return QVariant(QString::fromLatin1(t)); };
}
} // namespace

TEST(FunctionDevice, MethodExchangeOnInheritedOperation)
{
    PXMethodTable::reset();
    PXMethodTable::addMethod(&BaseController::staticMetaObject, "viewWillAppear", text("base"));
    // The derived class adds an alternative that calls "the original" through its own name.
    PXMethodTable::addMethod(&DerivedController::staticMetaObject, "px_viewWillAppear",
                             [](QObject *self, const QVariantList &args) {
                                 // Calling its own name reaches the other implementation once the
                                 // names are exchanged, so the result is "px+base" rather than
                                 // endless recursion.
                                 return QVariant(QStringLiteral("px+") +
                                                 PXMethodTable::invoke(self, "px_viewWillAppear", args).toString());
                             });
    // The exchange is made on Derived, which only inherits viewWillAppear, so Base's own entry
    // must stay as it was.
    PXFunction::sizzlingMethodClass(&DerivedController::staticMetaObject, "viewWillAppear", "px_viewWillAppear");
    DerivedController derived;
    BaseController base;
    EXPECT_EQ(PXMethodTable::invoke(&derived, "viewWillAppear").toString(), "px+base");
    EXPECT_EQ(PXMethodTable::invoke(&base, "viewWillAppear").toString(), "base");   // the base is untouched
    PXMethodTable::reset();
}

TEST(FunctionDevice, MethodExchangeOnOwnOperationReachesSubclasses)
{
    PXMethodTable::reset();
    PXMethodTable::addMethod(&BaseController::staticMetaObject, "a", text("A"));
    PXMethodTable::addMethod(&BaseController::staticMetaObject, "b", text("B"));
    // Only Base is exchanged, but Derived has no entries of its own, so it sees the exchanged
    // pair.
    PXFunction::swizz_exchangeInstanceMethod(&BaseController::staticMetaObject, "a", "b");
    DerivedController derived;
    EXPECT_EQ(PXMethodTable::invoke(&derived, "a").toString(), "B");
    EXPECT_EQ(PXMethodTable::invoke(&derived, "b").toString(), "A");

    PXMethodTable::addClassMethod(&BaseController::staticMetaObject, "c", text("C"));
    PXMethodTable::addClassMethod(&BaseController::staticMetaObject, "d", text("D"));
    // Class methods are exchanged on Derived only: Derived's c gives D, while Base's c still gives
    // C.
    PXFunction::swizz_exchangeClassMethod(&DerivedController::staticMetaObject, "c", "d");
    EXPECT_EQ(PXMethodTable::invokeClassMethod(&DerivedController::staticMetaObject, "c").toString(), "D");
    EXPECT_EQ(PXMethodTable::invokeClassMethod(&BaseController::staticMetaObject, "c").toString(), "C");
    // A missing operation changes nothing.
    PXFunction::sizzlingMethodClass(&BaseController::staticMetaObject, "a", "missing");
    EXPECT_EQ(PXMethodTable::invoke(&derived, "a").toString(), "B");
    PXMethodTable::reset();
}

#include "FunctionDeviceTest.moc"
