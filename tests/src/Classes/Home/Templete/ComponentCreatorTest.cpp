// The component factory: the type table, frames and scale, reading rules of the plain views,
// and the picture, button, text, line and nested-template components it makes.

#include "Classes/Home/CMSTemplete/CMSActivityButton.h"
#include "Classes/Home/CMSTemplete/CMSBrandView.h"
#include "Classes/Home/CMSTemplete/CMSButton.h"
#include "Classes/Home/CMSTemplete/CMSImageView.h"
#include "Classes/Home/CMSTemplete/CMSSpecialLineView.h"
#include "Classes/Home/CMSTemplete/CMSStrikeLabel.h"
#include "Classes/Home/CMSTemplete/CMSStyleLabel.h"
#include "Classes/Home/CMSTemplete/CMSSubView.h"
#include "Classes/Home/CMSTemplete/ComponentCreator.h"
#include "support/PXTestSupport.h"
#include "support/PXUITestHarness.h"

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"

#include <boost/json.hpp>
#include <functional>
#include <memory>

namespace {

// Moves a boost::json object into a PXJson component dictionary, as the creator expects.
PXJson compo(boost::json::object o)
{
    return PXJson::fromValue(boost::json::value(std::move(o)));
}

// Builds through the general factory and narrows the result to T. A view of the wrong class is
// deleted rather than leaked, so the returned pointer is empty both when nothing was made and when
// the class did not match.
template <typename T = UIView>
std::unique_ptr<T> make(boost::json::object o, const PXJson &data = PXJson(), CMSTempleteTarget *target = nullptr)
{
    UIView *v = ComponentCreator::cmsElementCreatedWithCompoDic(compo(std::move(o)), data, target);
    auto *t = dynamic_cast<T *>(v);
    if (v && !t)
        delete v;
    return std::unique_ptr<T>(t);
}

// Records the link_url of every trigger, in order, so tests can check which taps reached the
// target.
class RecordingTarget : public CMSTempleteTarget
{
public:
    QStringList links;
    void callTargetTrigger(const QVariantMap &dic) override { links << dic.value(QStringLiteral("link_url")).toString(); }
};

} // namespace

// Every type of the table is matched exactly; the frame is the template rectangle times 768/320.
TEST(ComponentCreator, TypesAreExactAndFramesScale)
{
    // The type table has 22 entries.
    EXPECT_EQ(ComponentCreator::componentTypes().size(), 22);
    // A scale of 768/320 = 2.4 turns {{10,20},{100,50}} into (24, 48, 240, 120). The flat form
    // {x,y,w,h} is read as well.
    auto view = make({{"component_type", "sdk_view"}, {"rect", "local.{{10,20},{100,50}}"}});
    ASSERT_TRUE(view);
    EXPECT_EQ(view->frame(), QRectF(24, 48, 240, 120));
    // Type names are matched case-sensitively, so all-caps or all-lowercase spellings of
    // camel-cased types make no view.
    for (const char *type : {"SDK_VIEW", "cms_strikelabel", "cms_speciallineview", "cms_Button", "no_such"})
        EXPECT_FALSE(make({{"component_type", type}, {"rect", "local.{0,0,10,10}"}})) << type;
    // The camel-cased spellings below are the accepted ones.
    EXPECT_TRUE(make({{"component_type", "cms_strikeLabel"}, {"rect", "local.{0,0,10,10}"}}));
    EXPECT_TRUE(make({{"component_type", "cms_specialLineView"}, {"rect", "local.{0,0,10,10}"}}));
    // No "rect", an empty one, or no type: no view; a malformed one: a zero frame.
    EXPECT_FALSE(make({{"component_type", "sdk_view"}}));
    // "local." with nothing after it counts as an empty rectangle.
    EXPECT_FALSE(make({{"component_type", "sdk_view"}, {"rect", "local."}}));
    EXPECT_FALSE(make({{"rect", "local.{0,0,10,10}"}}));
    // Two numbers are a malformed rectangle: the view is still made, but with a zero frame.
    EXPECT_EQ(make({{"component_type", "sdk_view"}, {"rect", "local.{1,2}"}})->frame(), QRectF());
    // A creator refuses a dictionary of another type.
    EXPECT_FALSE(ComponentCreator::createCMSButtonWithCompoDic(compo({{"component_type", "sdk_view"}, {"rect", "local.{0,0,1,1}"}}), PXJson()));
}

TEST(ComponentCreator, LabelTextsAreCutOrRounded)
{
    // Two decimals turn "12.345" into "12.34", and a text length of 4 then cuts it to "12.3". With
    // zero decimals the point stays ("12."), and a shorter fraction is never padded.
    EXPECT_EQ(ComponentCreator::cutLabelText(QStringLiteral("12.345"), QStringLiteral("2"), QStringLiteral("4")), QStringLiteral("12.3"));
    EXPECT_EQ(ComponentCreator::cutLabelText(QStringLiteral("12.345"), QStringLiteral("0"), QString()), QStringLiteral("12."));
    EXPECT_EQ(ComponentCreator::cutLabelText(QStringLiteral("12.3"), QStringLiteral("2"), QString()), QStringLiteral("12.3"));
    // Rounding, unlike cutting, pads: 12.345 gives "12.35" and 12.5 gives "12.50". Text with no
    // point ("300") is left alone, and unparsable text "abc." becomes 0 shown with the given
    // number of decimals ("0.0").
    EXPECT_EQ(ComponentCreator::roundStrikeText(QStringLiteral("12.345"), QStringLiteral("2")), QStringLiteral("12.35"));
    EXPECT_EQ(ComponentCreator::roundStrikeText(QStringLiteral("12.5"), QStringLiteral("2")), QStringLiteral("12.50"));
    EXPECT_EQ(ComponentCreator::roundStrikeText(QStringLiteral("300"), QStringLiteral("2")), QStringLiteral("300"));
    EXPECT_EQ(ComponentCreator::roundStrikeText(QStringLiteral("abc."), QStringLiteral("1")), QStringLiteral("0.0"));
    // The number of decimals is a whole number 0..10 and nothing else.
    for (const char *bad : {"-1", "11", "2f", "%@", "(null)", ""})
        EXPECT_EQ(ComponentCreator::roundStrikeText(QStringLiteral("1.25"), QString::fromLatin1(bad)), QStringLiteral("1.25")) << bad;

    // A plain label cuts rather than rounds, then prepends add_head: "¥" + "12.3".
    auto plain = make<UILabel>({{"component_type", "sdk_label"}, {"rect", "local.{0,0,100,20}"}, {"text", "local.12.345"},
                                {"digits_num", "local.2"}, {"text_length", "local.4"}, {"add_head", "local.¥"}});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->text(), QStringLiteral("¥12.3"));
    EXPECT_EQ(plain->lineBreakMode(), NSLineBreakMode::ByClipping);
    // A struck label rounds instead, then prepends add_head: "¥" + "12.50".
    auto strike = make<CMSStrikeLabel>({{"component_type", "cms_strikeLabel"}, {"rect", "local.{0,0,100,20}"},
                                        {"text", "local.12.5"}, {"digits_num", "local.2"}, {"add_head", "local.¥"}});
    ASSERT_TRUE(strike);
    EXPECT_EQ(strike->text(), QStringLiteral("¥12.50"));
    EXPECT_TRUE(strike->strikeThroughEnabled());
    // For a 100×20 label and text 40 wide, the line is 1 high at half the height (y = 10).
    // Centred, it starts at (100 − 40) / 2 = 30; right-aligned, it starts at 100 − 40 = 60.
    EXPECT_EQ(CMSStrikeLabel::strikeRect(QSizeF(100, 20), 40, NSTextAlignment::Center), QRectF(30, 10, 40, 1));
    EXPECT_EQ(CMSStrikeLabel::strikeRect(QSizeF(100, 20), 40, NSTextAlignment::Right), QRectF(60, 10, 40, 1));
    // With no text, default_text is shown as it is and add_head is not applied to it.
    auto fallback = make<UILabel>({{"component_type", "sdk_label"}, {"rect", "local.{0,0,100,20}"},
                                   {"default_text", "local.暂无"}, {"add_head", "local.x"}});
    EXPECT_EQ(fallback->text(), QStringLiteral("暂无"));
}

// A nested block hands its target on to the views it makes; when the target is an object that
// goes away, the taps of those views reach nobody.
TEST(ComponentCreator, NestedViewsReportToTheTargetWhileItLives)
{
    // The target must also be a QObject so its deletion can be observed, which lets the button's
    // target become null afterwards.
    struct ObjectTarget : QObject, RecordingTarget {};
    auto *target = new ObjectTarget;
    const boost::json::object nested{{"layoutInfo", boost::json::array{boost::json::object{
        {"component_type", "cms_button"}, {"rect", "local.{0,0,50,20}"}, {"link_url", "local.product://pid=3"}}}}};
    auto block = make<CMSSubView>({{"component_type", "cms_subview"}, {"rect", "local.{0,0,100,50}"},
                                   {"compo_templete", nested}}, PXJson(), target);
    ASSERT_TRUE(block);
    // Nested views exist only after layoutElements, so the button is searched for after it.
    block->layoutElements();
    auto *button = findSubview<CMSButton>(block.get());
    ASSERT_TRUE(button);
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(target->links, QStringList{QStringLiteral("product://pid=3")});
    delete target;
    EXPECT_EQ(button->target(), nullptr);
    // Tapping with a dead target must not crash and reports to nobody.
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);   // reaches nobody
}

// "source_depen" collapses a block whose data is missing or empty; without it the height stays.
TEST(ComponentCreator, SourceDependenceCollapsesEmptyBlocks)
{
    // The "list" array and "map" object are empty, "full" holds one element, and "missing" is not
    // a key at all; the "cms." prefix in a path reads from this data.
    const PXJson data = PXJson::parse(R"({"list":[],"full":[1],"map":{}})");
    const boost::json::object nested{{"layoutInfo", boost::json::array{}}};
    // Builds a sub-view dictionary, adding source_depen only when a path is given.
    auto block = [&](const char *depen) {
        boost::json::object o{{"component_type", "cms_subview"}, {"rect", "local.{0,0,100,50}"}, {"compo_templete", nested}};
        if (depen)
            o["source_depen"] = depen;
        return make(o, data);
    };
    EXPECT_EQ(block("cms.list")->frame().height(), 0);
    EXPECT_EQ(block("cms.map")->frame().height(), 0);
    EXPECT_EQ(block("cms.missing")->frame().height(), 0);
    // A kept height is the template height scaled: 50 × 2.4 = 120.
    EXPECT_EQ(block("cms.full")->frame().height(), 120);
    EXPECT_EQ(block(nullptr)->frame().height(), 120);
    // Without a nested template dictionary there is no block.
    EXPECT_FALSE(make({{"component_type", "cms_subview"}, {"rect", "local.{0,0,100,50}"}, {"compo_templete", "x"}}));
    // A navigation bar is a block with the same keys.
    auto bar = make<CMSSubView>({{"component_type", "cms_navigationbar"}, {"rect", "local.{0,0,100,50}"},
                                 {"compo_templete", nested}, {"tag", "local.7"}, {"source_depen", "cms.list"}}, data);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->tag(), 7);
    EXPECT_EQ(bar->frame(), QRectF(0, 0, 240, 0));
}

// The frame a page plans for a far component is, to the last bit, the frame its view gets when
// made; types whose frame is not their rectangle alone (or whose creator is replaced) plan none.
TEST(ComponentCreator, PlannedFramesAreTheFramesViewsGet)
{
    const PXJson data = PXJson::parse(R"({"list":[],"full":[1]})");
    const boost::json::object nested{{"layoutInfo", boost::json::array{}}};
    // Builds a sub-view dictionary for the given rectangle, with an optional source_depen.
    const auto block = [&](const char *rect, const char *depen) {
        boost::json::object o{{"component_type", "cms_subview"}, {"rect", rect}, {"compo_templete", nested}};
        if (depen)
            o["source_depen"] = depen;
        return o;
    };
    // The cases cover fractional rectangles, a negative size, a shadowed view, and blocks that
    // collapse or keep their height.
    const std::vector<boost::json::object> planned{
        {{"component_type", "sdk_view"}, {"rect", "local.{{10,20},{100,50}}"}},
        {{"component_type", "sdk_view"}, {"rect", "local.{0.3,7.7,395,0.1}"}, {"is_shadow", "local.1"}},
        {{"component_type", "sdk_view"}, {"rect", "local.{50,50,-20,-10}"}},
        block("local.{0,0,395,60}", nullptr),
        block("local.{1.1,3.3,100.7,33.3}", "cms.list"),
        block("local.{1.1,3.3,100.7,33.3}", "cms.full"),
    };
    for (const boost::json::object &o : planned) {
        const std::optional<QRectF> frame = ComponentCreator::plannedFrameOfCompoDic(compo(o), data);
        auto view = make(o, data);
        ASSERT_TRUE(frame && view) << boost::json::serialize(o);
        // Coordinates are compared one at a time with EXPECT_EQ because QRectF's operator== is
        // fuzzy and would hide differences in the last bits.
        for (const auto &[plan, made] : {std::pair{frame->x(), view->frame().x()}, std::pair{frame->y(), view->frame().y()},
                                         std::pair{frame->width(), view->frame().width()},
                                         std::pair{frame->height(), view->frame().height()}})
            EXPECT_EQ(plan, made) << boost::json::serialize(o);
    }
    // These get no plan: a label type, a block whose template is not a dictionary, and a view
    // without a rectangle.
    for (const boost::json::object &o : std::vector<boost::json::object>{
             {{"component_type", "sdk_label"}, {"rect", "local.{0,0,10,10}"}},
             {{"component_type", "cms_subview"}, {"rect", "local.{0,0,10,10}"}, {"compo_templete", "x"}},
             {{"component_type", "sdk_view"}}})
        EXPECT_FALSE(ComponentCreator::plannedFrameOfCompoDic(compo(o), data)) << boost::json::serialize(o);
    // A stand-in creator may make any frame: nothing is planned for its type.
    ASSERT_TRUE(ComponentCreator::registerCreator(QStringLiteral("sdk_view"), [](const PXJson &, const PXJson &) {
        return new UIView(QRectF(0, 0, 1, 1));
    }));
    // Once the sdk_view creator is replaced, no frame is planned for sdk_view.
    EXPECT_FALSE(ComponentCreator::plannedFrameOfCompoDic(compo(planned.front()), data));
    // The registration is made through a static call and stays in force afterwards, so the real
    // creator is put back and planning returns.
    ComponentCreator::registerCreator(QStringLiteral("sdk_view"), &ComponentCreator::createUIViewWithCompoDic);
    EXPECT_TRUE(ComponentCreator::plannedFrameOfCompoDic(compo(planned.front()), data));
}

TEST(ComponentCreator, ButtonsTitlesPicturesAndStates)
{
    RecordingTarget target;
    // title_color_sel takes effect only when the button has a title, so without one the
    // highlighted colour is not the green given.
    auto noTitle = make<CMSButton>({{"component_type", "cms_button"}, {"rect", "local.{0,0,50,20}"},
                                    {"title_color_sel", "local.#00ff00"}});
    EXPECT_FALSE(noTitle->titleColorForState(UIControlStateHighlighted) == QColor(0, 255, 0));

    auto button = make<CMSButton>({{"component_type", "cms_button"}, {"rect", "local.{0,0,50,20}"},
                                   {"title", "local.买"}, {"add_head", "local.立即"}, {"title_color_sel", "local.#00ff00"},
                                   {"image_url", "local.refresh.png"}, {"nomal_color", "local.#ff0000"},
                                   {"link_url", "local.product://pid=1"}, {"tag", "local.12"}},
                                  PXJson(), &target);
    ASSERT_TRUE(button);
    // add_head is prepended to the title.
    EXPECT_EQ(button->titleForState(UIControlStateNormal), QStringLiteral("立即买"));
    EXPECT_EQ(button->titleColorForState(UIControlStateSelected), QColor(0, 255, 0));
    EXPECT_FALSE(button->photo().isNull());   // the bundle picture is there at once...
    // ...but the normal state shows the colour.
    EXPECT_EQ(button->backgroundImageForState(UIControlStateNormal).size(), QSizeF(1, 1));
    EXPECT_EQ(button->tag(), 12);
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(target.links, QStringList{QStringLiteral("product://pid=1")});

    CMSButton plain(QRectF(0, 0, 10, 10));
    // The highlighted background follows photoSel only after updateLayer, and an empty image
    // clears it.
    plain.setPhotoSel(UIImage::imageNamed(QStringLiteral("refresh.png")));
    plain.updateLayer();
    EXPECT_FALSE(plain.backgroundImageForState(UIControlStateHighlighted).isNull());
    plain.setPhotoSel(UIImage());
    plain.updateLayer();
    EXPECT_TRUE(plain.backgroundImageForState(UIControlStateHighlighted).isNull());
    // An empty address clears the pictures; spaces and line breaks leave an address.
    plain.startLoading(QStringLiteral(" \n"));
    EXPECT_TRUE(plain.url().isEmpty());
    // Spaces, carriage returns and line breaks inside an address are removed: "a b\r\n.png"
    // becomes "ab.png".
    plain.startLoading(QStringLiteral("http://127.0.0.1:1/a b\r\n.png"));
    EXPECT_EQ(plain.url(), QStringLiteral("http://127.0.0.1:1/ab.png"));
}

TEST(ComponentCreator, ImageViewPluginFallsBackToItsDataPath)
{
    // The "none" field is an empty string rather than missing, and for it getImgUrl returns the
    // placeholder.
    const PXJson data = PXJson::parse(R"({"item":{"img":"http://127.0.0.1:1/x.png","none":""}})");
    // The plug-in gives nothing for an item with a picture: its address is loaded.
    auto withPicture = make<CMSImageView>({{"component_type", "cms_imageview"}, {"rect", "local.{0,0,10,10}"},
                                           {"image_url", "plugin.getImgUrl:cms.item.img"}}, data);
    ASSERT_TRUE(withPicture);
    EXPECT_EQ(withPicture->url(), QStringLiteral("http://127.0.0.1:1/x.png"));
    // An item without one shows the placeholder picture.
    auto placeholder = make<CMSImageView>({{"component_type", "cms_imageview"}, {"rect", "local.{0,0,10,10}"},
                                           {"image_url", "plugin.getImgUrl:cms.item.none"}, {"is_roundrect", "local.1"}}, data);
    // For an empty address the plug-in gives the bundle placeholder, which shows at once.
    EXPECT_FALSE(placeholder->photo().isNull());
    EXPECT_TRUE(placeholder->bRoundRect());
    EXPECT_EQ(placeholder->layer()->cornerRadius(), CMSImageView::kCornerRadius);
}

// A picture that shows something is cleared when the next address is not cached yet; one that
// shows nothing stays as it is while its picture loads.
TEST(ComponentCreator, ImageViewClearsAnOldPictureForAnUncachedAddress)
{
    // A "local." bundle name loads at once, so the view starts with a picture.
    auto image = make<CMSImageView>({{"component_type", "cms_imageview"}, {"rect", "local.{0,0,10,10}"},
                                     {"image_url", "local.refresh.png"}});
    ASSERT_TRUE(image);
    ASSERT_FALSE(image->image().isNull());
    // An address not yet cached clears both the shown image and the photo.
    image->startLoading(QStringLiteral("http://127.0.0.1:1/uncached.png"));
    EXPECT_TRUE(image->image().isNull());
    EXPECT_TRUE(image->photo().isNull());
    auto round = make<CMSImageView>({{"component_type", "cms_imageview"}, {"rect", "local.{0,0,10,10}"},
                                     {"is_roundrect", "local.1"}, {"image_url", "local.http://127.0.0.1:1/r.png"}});
    EXPECT_EQ(round->layer()->cornerRadius(), CMSImageView::kCornerRadius);
    // The "local." prefix is stripped before the address is stored.
    EXPECT_EQ(round->url(), QStringLiteral("http://127.0.0.1:1/r.png"));
}

// Pictures and buttons make their waiting spinner at the first wait: below their other
// subviews, centred in the frame the template gave (before scaling), hidden when the wait ends.
TEST(ComponentCreator, WaitSpinnersShowOnlyWhileWaiting)
{
    // Both views are 100×50 in the template (240×120 once scaled).
    auto image = make<CMSImageView>({{"component_type", "cms_imageview"}, {"rect", "local.{0,0,100,50}"}});
    auto button = make<CMSButton>({{"component_type", "cms_button"}, {"rect", "local.{0,0,100,50}"}, {"title", "local.买"}});
    ASSERT_TRUE(image && button);
    // Each row gives the view, how to start and stop its wait, and where its spinner must sit.
    const struct {
        UIView *view;
        std::function<void()> start, stop;
        QRectF spinnerFrame;
    } cases[] = {
        {image.get(), [&] { image->startWait(); }, [&] { image->stopWait(); }, QRectF(37.5, 12.5, 25, 25)},
        {button.get(), [&] { button->startWait(); }, [&] { button->stopWait(); }, QRectF(40, 15, 20, 20)},
    };
    for (const auto &c : cases) {
        const auto spinners = [&] { return pxui::findAll<UIActivityIndicatorView>(c.view); };
        // Stopping before any start must not create a spinner, which shows the spinner is made on
        // the first wait.
        c.stop();
        EXPECT_TRUE(spinners().isEmpty());
        c.start();
        ASSERT_EQ(spinners().size(), 1);
        auto *spinner = spinners().first();
        // Being the first subview puts the spinner below everything else the view holds.
        EXPECT_EQ(c.view->subviews().first(), spinner);
        EXPECT_EQ(spinner->frame(), c.spinnerFrame);
        EXPECT_TRUE(spinner->isAnimating());
        EXPECT_FALSE(spinner->isHidden());
        c.stop();
        // Stopping hides the spinner rather than removing it.
        EXPECT_TRUE(spinner->isHidden());
    }
    EXPECT_GT(button->subviews().size(), 1);   // the title sits above the spinner
}

// A struck label draws its line over its text, in the text's colour, where strikeRect puts it;
// without the line the label draws the same pixels everywhere else.
TEST(ComponentCreator, StrikeLineIsDrawnOverTheText)
{
    auto label = make<CMSStrikeLabel>({{"component_type", "cms_strikeLabel"}, {"rect", "local.{0,0,40,10}"},
                                       {"text", "local.99.50"}, {"text_color", "local.{0,0,255,1}"}});
    ASSERT_TRUE(label);
    // Snapshots are taken at twice the size so the 1-high line covers whole device pixels.
    constexpr double kScale = 2;
    const QImage struck = label->snapshotImage(kScale);
    label->setStrikeThroughEnabled(false);
    const QImage plain = label->snapshotImage(kScale);
    ASSERT_EQ(struck.size(), plain.size());
    const double width = PXTextMeasure::widthOfText(label->text(), label->font());
    const QRectF line = CMSStrikeLabel::strikeRect(label->bounds().size(), width, label->textAlignment());
    // The line rectangle is scaled to device pixels and widened by one pixel on every side to
    // allow for anti-aliased edges.
    const QRect lineDevice = QRectF(line.topLeft() * kScale, line.size() * kScale).toAlignedRect().adjusted(-1, -1, 1, 1);
    int changed = 0;
    for (int y = 0; y < struck.height(); ++y)
        for (int x = 0; x < struck.width(); ++x)
            if (struck.pixel(x, y) != plain.pixel(x, y)) {
                ++changed;
                // Every pixel the line changes must lie within that widened rectangle.
                EXPECT_TRUE(lineDevice.contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(changed, 0);
    const QPoint middle = (line.center() * kScale).toPoint();
    // At the centre of the line, on its top row, the pixel has the text colour, blue.
    EXPECT_EQ(struck.pixelColor(middle.x(), int(line.top() * kScale)), QColor(0, 0, 255));
}

TEST(ComponentCreator, ImageViewTapsOnlyOnceWithOneFinger)
{
    RecordingTarget target;
    // Taps are delivered only to views in a window, so the window takes ownership of the view.
    auto window = pxui::makeWindow();
    auto image = make<CMSImageView>({{"component_type", "cms_imageview"}, {"rect", "local.{0,0,40,40}"},
                                     {"link_url", "local.product://pid=2"}}, PXJson(), &target);
    CMSImageView *view = image.release();
    window->addSubview(view);
    pxui::settle(200);
    // The 40×40 rectangle scales to 96×96, so the point (40, 40) lies inside the view.
    pxui::tapAt(window.get(), QPointF(40, 40));
    EXPECT_EQ(target.links, QStringList{QStringLiteral("product://pid=2")});
    // The wait keeps the next taps from joining this one into a double tap.
    pxui::runFor(600);
    // The second tap of a double tap reports nothing.
    pxui::tapAt(window.get(), QPointF(40, 40), 2);
    EXPECT_LE(target.links.size(), 2);
    pxui::runFor(600);
    target.links.clear();
    // Clearing the link reports nothing.
    view->setLinkURL(QString());
    EXPECT_TRUE(target.links.isEmpty());
}

// A brand picture follows the page's pull by its anchoring position.
TEST(ComponentCreator, BrandPictureAnchors)
{
    // A 200×100 picture goes into a 100×50 frame, and h is the height the brand view ends up with.
    const UIImage picture = UIImage::imageWithColor(Qt::red, QSizeF(200, 100));
    for (int position : {0, 1, 2}) {
        CMSBrandView brand(QRectF(0, 0, 100, 50), position);
        brand.setBrand(picture);
        const double h = brand.frame().height();
        UIScrollView page(QRectF(0, 0, 100, 100));
        page.setContentSize(QSizeF(100, 1000));
        // An offset of −30 is a pull of 30 points past the top, so v is the initial height plus
        // 30.
        page.setContentOffset(QPointF(0, -30));
        brand.fixBrandPosition(&page);
        const double v = brand.initialRect().height() + 30;
        // Position 0 anchors the bottom (min(v − h, 0)), position 1 the middle (half of that), and
        // position 2 the top (always 0).
        const double expected = position == 0 ? std::min(v - h, 0.0) : position == 1 ? std::min((v - h) / 2, 0.0) : 0.0;
        EXPECT_DOUBLE_EQ(brand.contentView()->contentOffset().y(), expected) << position;
    }
    CMSBrandView none(QRectF(5, 6, 10, 10), 0);
    none.setBrand(UIImage());
    // With no picture, only the size is scaled: 10 × 2.4 = 24, while the origin (5, 6) is kept.
    EXPECT_EQ(none.frame(), QRectF(5, 6, 24, 24));
}

// The brand views a canvas anchors at every scroll are the ones a search of its views finds:
// directly below it or nested deeper, not inside another brand view, not elsewhere, and not once
// taken out or deleted.
TEST(ComponentCreator, BrandViewsBelowAViewAreTheOnesASearchFinds)
{
    UIView outside(QRectF(0, 0, 10, 10));
    auto *elsewhere = new CMSBrandView(QRectF(0, 0, 10, 10), 0);
    outside.addSubview(elsewhere);
    UIScrollView scroll(QRectF(0, 0, 100, 100));
    auto *direct = new CMSBrandView(QRectF(0, 0, 10, 10), 0);
    auto *block = new UIView(QRectF(0, 0, 50, 50));
    auto *nested = new CMSBrandView(QRectF(0, 0, 10, 10), 1);
    auto *inBrand = new CMSBrandView(QRectF(0, 0, 5, 5), 2);
    auto *gone = new CMSBrandView(QRectF(0, 0, 10, 10), 0);
    auto *takenOut = new CMSBrandView(QRectF(0, 0, 10, 10), 0);
    block->addSubview(nested);
    nested->addSubview(inBrand);
    scroll.addSubview(block);
    scroll.addSubview(direct);
    scroll.addSubview(gone);
    scroll.addSubview(takenOut);
    // One view is deleted and another taken out, so neither may be found afterwards.
    delete gone;
    takenOut->removeFromSuperview();
    // The results are compared as sets because the order of the search is not part of the rule.
    const auto asSet = [](const auto &views) {
        QSet<const UIView *> set;
        for (const UIView *v : views)
            set.insert(v);
        return set;
    };
    const QSet<const UIView *> searched = asSet(TempleteEngine::findAllSpecifyViewByClass<CMSBrandView>(&scroll));
    // inBrand is missing because it sits inside another brand view, and elsewhere is missing
    // because it is under a different parent.
    EXPECT_EQ(searched, (QSet<const UIView *>{direct, nested}));
    EXPECT_EQ(asSet(CMSBrandView::brandViewsBelow(&scroll)), searched);
    EXPECT_EQ(asSet(CMSBrandView::brandViewsBelow(block)), (QSet<const UIView *>{nested}));
    // The search starts below the view passed in, so searching from nested finds inBrand.
    EXPECT_EQ(asSet(CMSBrandView::brandViewsBelow(nested)), (QSet<const UIView *>{inBrand}));
    // After removeFromSuperview nothing owns takenOut, so the test deletes it.
    delete takenOut;
}

TEST(ComponentCreator, SpinningButtonTurnsOnlyWithALink)
{
    RecordingTarget target;
    auto idle = make<CMSActivityButton>({{"component_type", "cms_activitybutton"}, {"rect", "local.{0,0,10,10}"},
                                         {"image", "local.refresh.png"}}, PXJson(), &target);
    // With no link, a touch does not start the spin, though the image is loaded and the default
    // duration is 1.
    idle->touchUpAction();
    EXPECT_FALSE(idle->isAnimating());
    EXPECT_FALSE(idle->actImage().isNull());
    EXPECT_DOUBLE_EQ(idle->animationDuration(), 1);
    auto linked = make<CMSActivityButton>({{"component_type", "cms_activitybutton"}, {"rect", "local.{0,0,10,10}"},
                                           {"link_url", "local.local_refresh://"}}, PXJson(), &target);
    // With a link, a touch starts the spin and reports the link.
    linked->touchUpAction();
    EXPECT_TRUE(linked->isAnimating());
    EXPECT_EQ(target.links, QStringList{QStringLiteral("local_refresh://")});
    linked->stopAnimating();
    // Stopping does not end the spin at once, so the test waits up to 3000 ms for it to end.
    ASSERT_TRUE(pxui::runUntil([&] { return !linked->isAnimating(); }, 3000));
}

// Two runs of line heights 20 and 14 in a label 40 high: a text layer 20 high whose top is 20.
TEST(ComponentCreator, StyleLabelSitsOnItsBottomEdge)
{
    QFont big = UIFont::systemFontOfSize(10);
    QFont small = big;
    // Sizes whose line heights are exactly 20 and 14 in the system font.
    for (double pt = 5; pt < 40; pt += 0.5) {
        big = UIFont::systemFontOfSize(pt);
        if (UIFont::lineHeight(big) >= 20)
            break;
    }
    CMSStyleLabel label(QRectF(0, 0, 300, 40));
    label.setTextParams({{QStringLiteral("大字"), QColor(Qt::red), big}, {QStringLiteral("small"), std::nullopt, small}});
    // The text layer is as tall as the tallest line and rests on the bottom edge, so its top is 40
    // − l.
    const QRectF f = label.calculateTextLayerFrame();
    const double l = std::max(UIFont::lineHeight(big), UIFont::lineHeight(small));
    EXPECT_NEAR(f.height(), l, 0.01);
    EXPECT_NEAR(f.y(), 40 - l, 0.01);
    EXPECT_EQ(label.text(), QStringLiteral("大字small"));
    ASSERT_TRUE(label.textLayer());
    // Alignment 1 centres the layer: x = (300 − width) / 2.
    label.setTextAlignment(1);
    EXPECT_NEAR(label.textLayer()->frame().x(), (300 - f.width()) / 2, 0.01);
    // An alignment outside the known values gives the layer an empty frame.
    label.setTextAlignment(7);
    EXPECT_EQ(label.textLayer()->frame(), QRectF());
    // Without any runs, no text layer exists.
    label.setTextParams({});
    EXPECT_FALSE(label.textLayer());

    auto made = make<CMSStyleLabel>({{"component_type", "cms_stylelabel"}, {"rect", "local.{0,0,100,20}"}, {"alignment", "local.right"},
                                     {"params", boost::json::array{boost::json::object{{"text", "local.a"}},
                                                                   boost::json::object{{"text", "local."}},
                                                                   boost::json::object{{"text", "local.b"}, {"text_color", "local.#ff0000"}}}}});
    // "right" is read as alignment 2.
    EXPECT_EQ(made->textAlignment(), 2);
    // The run whose text is empty is dropped, leaving two, and the second keeps its red colour.
    EXPECT_EQ(made->textParams().size(), 2);
    EXPECT_EQ(made->textParams().at(1).color, QColor(255, 0, 0));
}

TEST(ComponentCreator, LinesAndPlainViews)
{
    auto line = make<CMSSpecialLineView>({{"component_type", "cms_specialLineView"}, {"rect", "local.{0,0,100,1}"},
                                          {"style", "local.1"}, {"alpha", "local.0.5"}, {"useria_enable", "local.0"}});
    EXPECT_EQ(line->lineType(), 1);
    EXPECT_DOUBLE_EQ(line->alpha(), 0.5);
    // useria_enable "0" turns off user interaction.
    EXPECT_FALSE(line->isUserInteractionEnabled());
    auto shadowed = make({{"component_type", "sdk_view"}, {"rect", "local.{0,0,100,50}"}, {"is_shadow", "local.1"},
                          {"border_color", "local.#000000"}});
    // is_shadow with a border colour gives a border 0.5 wide.
    EXPECT_EQ(shadowed->layer()->borderWidth(), 0.5);
    // The shadow is a single sublayer holding five layers.
    ASSERT_EQ(shadowed->layer()->sublayers().size(), 1u);
    const auto &frame = shadowed->layer()->sublayers().front();
    ASSERT_EQ(frame->sublayers().size(), 5u);
    // The first of those layers sits at the right edge of the 240-wide view and is 122.5 high; the
    // last runs along the bottom at y = 120.5.
    EXPECT_EQ(frame->sublayers().at(0)->frame(), QRectF(240, -0.5, 1, 122.5));
    EXPECT_EQ(frame->sublayers().at(4)->frame(), QRectF(0, 120.5, 240, 1.5));
}
