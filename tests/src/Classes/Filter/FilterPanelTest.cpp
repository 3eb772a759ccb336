// The filter panel: the price range's stops and reports, the body's bands, the options of a
// facet answer and the applied query, and the panel over a category list against the local
// mall server.

#include "Classes/Category/CategoryFilterViewController.h"
#include "Classes/Filter/ChoseView.h"
#include "Classes/Filter/FilterListCategoryView.h"
#include "Classes/Filter/PriceView.h"
#include "Classes/Filter/TwinKnobSlider.h"
#include "Classes/Filter/bgListCategoryView.h"
#include "Classes/Main/MainViewController.h"
#include "Classes/Main/PXUIUtils.h"
#include "Classes/Search/SearchFilterViewController.h"
#include "MallServer.h"
#include "platform/foundation/PXReachability.h"
#include "platform/uikit/MBProgressHUD.h"
#include "platform/uikit/UILabel.h"
#include "shell/PXShellFixture.h"
#include "src/Classes/Main/ToastTestSupport.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QLineEdit>
#include <QTest>

#include <cmath>

namespace {

struct SliderReports : rangeSliderDelegate {
    QList<QPair<float, float>> reports;
    void setLowValueUperValue(float lowerValue, float upperValue) override { reports.append({lowerValue, upperValue}); }
};

PXFilterOptionPtr filterOption(const QString &style, const QString &selected, const QString &key = QString())
{
    auto option = std::make_shared<PXFilterOption>();
    option->Style = style;
    option->SelectedValue = selected;
    option->Key = key;
    return option;
}

std::shared_ptr<SearchFilter> facetsWithGroupAndBrands()
{
    auto facets = std::make_shared<SearchFilter>();
    auto group = std::make_shared<CommonAtt>();
    group->setName(QStringLiteral("颜色"));
    group->setPx_id(QStringLiteral("12"));
    QList<std::shared_ptr<PXFilterValue>> values;
    for (const char *id : {"301", "302", "303"}) {
        auto v = std::make_shared<PXFilterValue>();
        v->setPx_id(QString::fromLatin1(id));
        v->setName(QStringLiteral("色%1").arg(QString::fromLatin1(id)));
        values.append(v);
    }
    group->setValues(values);
    facets->att = QList<std::shared_ptr<CommonAtt>>{group};
    QList<std::shared_ptr<CommonBrand>> brands;
    for (const char *id : {"b02", "b03"}) {
        auto b = std::make_shared<CommonBrand>();
        b->setPx_id(QString::fromLatin1(id));
        b->setName(QString::fromLatin1(id));
        brands.append(b);
    }
    facets->brands = brands;
    QList<std::shared_ptr<CommonPriceint>> prices;
    for (const char *min : {"0", "50", "100", "200"}) {
        auto p = std::make_shared<CommonPriceint>();
        p->setMin(QString::fromLatin1(min));
        prices.append(p);
    }
    facets->priceint = prices;
    facets->checkbox = PXJson::fromVariant(QVariantList{QStringLiteral("is_promo"), QStringLiteral("is_stock"),
                                                        QStringLiteral("is_unknown")});
    facets->shop_type = PXJson::fromVariant(QVariantList{QStringLiteral("0"), QStringLiteral("1")});
    return facets;
}

} // namespace

// ---------------------------------------------------------------- price range

TEST(PriceRangeTest, KnobPositionsReportPriceTexts)
{
    const QStringList inner{QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200")};
    struct Case {
        float a, b;
        const char *low, *high;   // nullptr: both absent
    } cases[] = {{0.25f, 0.75f, "50", "200"}, {0.25f, 1, "50", "0"}, {0, 0.5f, "0", "100"}, {0, 1, nullptr, nullptr},
                 {0.5f, 0.5f, "100", "100"}, {0, 0, nullptr, nullptr}, {1, 1, nullptr, nullptr}, {0.75f, 1, "200", "0"}};
    for (const Case &c : cases) {
        const auto bounds = PriceView::boundsFor(c.a, c.b, inner, 0.25f);
        if (!c.low) {
            EXPECT_TRUE(bounds.first.isNull() && bounds.second.isNull()) << c.a << "," << c.b;
            continue;
        }
        EXPECT_EQ(bounds.first, QString::fromLatin1(c.low)) << c.a << "," << c.b;
        EXPECT_EQ(bounds.second, QString::fromLatin1(c.high)) << c.a << "," << c.b;
    }
    // One interval: a step of 1, nothing inside, every position is the whole range.
    const std::pair<float, float> whole[] = {{0.f, 1.f}, {0.f, 0.f}, {1.f, 1.f}};
    for (const auto &[a, b] : whole)
        EXPECT_TRUE(PriceView::boundsFor(a, b, {}, 1).first.isNull());
}

class PriceSliderTest : public PXTestCase
{
};

// The bounds of the price labels' grey (150) in `area` (points) of a picture drawn at `scale`;
// the ticks' lighter grey is not counted.
QRect priceLabelInk(const QImage &picture, const QRectF &area, double scale)
{
    const QRect pixels = QRectF(area.topLeft() * scale, area.size() * scale).toAlignedRect() & picture.rect();
    QRect ink;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor c = QColor::fromRgba(picture.pixel(x, y));
            if (c.alpha() > 128 && std::abs(c.red() - 150) < 30 && c.red() == c.green() && c.green() == c.blue())
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

TEST_F(PriceSliderTest, StopsTicksAndSnapsWithTwoReports)
{
    PriceView price(QRectF(0, 0, 500, 59));
    price.setValueArray({QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200")});
    TwinKnobSlider *slider = price.testSlider();
    EXPECT_FLOAT_EQ(slider->stepValue(), 0.25f);
    EXPECT_EQ(price.priArray(), (QStringList{QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200")}));
    EXPECT_EQ(price.labelArray().size(), 6);   // a tick and a label per inner stop
    EXPECT_EQ(slider->frame(), PriceView::sliderFrame());
    // The price labels stand 30 points above the track, 40 wide, 10 high ("∞" 6), and inside the
    // view across; each one's figures are drawn whole, in the band between the view's top and the
    // track, over no other label.
    constexpr double scale = 2;
    const QImage picture = price.snapshotImage(scale).convertToFormat(QImage::Format_ARGB32);
    pxui::saveSnapshot(&price, QStringLiteral("price_labels"), scale);
    QStringList labels;
    for (UILabel *label : pxui::findAll<UILabel>(&price)) {
        if (label->text() == QStringLiteral("价格区间"))
            continue;
        labels.append(label->text());
        const QRectF frame = label->frame();
        EXPECT_EQ(frame.top(), slider->frame().top() - 30) << label->text().toStdString();
        EXPECT_EQ(frame.height(), label->text() == QStringLiteral("∞") ? 6 : 10) << label->text().toStdString();
        EXPECT_GE(frame.width(), label->sizeThatFits(QSizeF(1000, 1000)).width()) << label->text().toStdString();
        EXPECT_TRUE(frame.left() >= 0 && frame.right() <= price.bounds().right()) << label->text().toStdString();
        const QRect ink = priceLabelInk(picture, QRectF(frame.left(), 0, frame.width(), slider->frame().top()), scale);
        EXPECT_TRUE(ink.isValid() && ink.top() > 0 && ink.bottom() < slider->frame().top() * scale)
            << label->text().toStdString() << " ink rows " << ink.top() << ".." << ink.bottom();
    }
    labels.sort();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("200"),
                                   QStringLiteral("50"), QStringLiteral("∞")}));

    price.setValueArray({QStringLiteral("0")});
    EXPECT_FLOAT_EQ(slider->stepValue(), 1.f);
    EXPECT_TRUE(price.labelArray().isEmpty());
    price.setValueArray({QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200")});

    SliderReports reports;
    slider->setAdelegate(&reports);
    slider->layoutIfNeeded();
    // Drag the lower knob to about 0.3 of the track: it moves freely, then settles on 0.25.
    const QPointF start = slider->lowerCenter();
    ASSERT_TRUE(slider->beginTrackingAt(start));
    const double knob = slider->lowerHandle()->frame().width();
    const double x = knob / 2 + 0.3 * (slider->frame().width() - knob);
    slider->continueTrackingAt(QPointF(x, start.y()));
    EXPECT_NEAR(slider->lowerValue(), 0.3, 0.01);
    slider->endTracking();
    EXPECT_TRUE(slider->isend());
    ASSERT_TRUE(pxui::runUntil([&] { return reports.reports.size() == 2; }));
    EXPECT_FLOAT_EQ(reports.reports.last().first, 0.25f);
    EXPECT_FLOAT_EQ(reports.reports.last().second, 1.f);

    // Both knobs under the finger: going left moves the lower knob, the upper one stays.
    slider->setLowerValueUpperValue(0.5f, 0.5f, false);
    slider->layoutIfNeeded();
    ASSERT_TRUE(slider->beginTrackingAt(slider->lowerCenter()));
    slider->continueTrackingAt(slider->lowerCenter() - QPointF(40, 0));
    EXPECT_LT(slider->lowerValue(), 0.5f);
    EXPECT_FLOAT_EQ(slider->upperValue(), 0.5f);
    slider->endTracking();
}

// ---------------------------------------------------------------- body

TEST(FilterBodyRulesTest, OptionBandHeightsAndCrumbs)
{
    struct Band {
        int rows;
        double height;
    } bands[] = {{0, 0}, {1, 50}, {3, 150}, {4, 200}, {5, 150}, {7, 150}};
    for (const Band &b : bands)
        EXPECT_DOUBLE_EQ(bgListCategoryView::optionBandHeight(b.rows), b.height) << b.rows;

    // Two levels below the start: keyword crumb, one crumb per saved parent level, the current.
    const auto level = [](const char *total) {
        auto s = std::make_shared<PXSearch>();
        s->pageInfo = std::make_shared<CommonPageInfo>();
        s->pageInfo->setTotal(QString::fromLatin1(total));
        return s;
    };
    auto answer = level("10");
    auto parent = std::make_shared<CommonParrentCat>();
    parent->setName(QStringLiteral("服装服饰"));
    answer->parrentCat = QList<std::shared_ptr<CommonParrentCat>>{parent};
    answer->currentCat = std::make_shared<CommonCurrentCat>();
    answer->currentCat->setName(QStringLiteral("女装"));
    answer->currentCat->setClassName(QStringLiteral("女装"));
    const QStringList crumbs = bgListCategoryView::searchCrumbs(*answer, {level("100"), level("40"), answer},
                                                                {{QStringLiteral("keyword"), QStringLiteral("毛衣")}});
    EXPECT_EQ(crumbs, (QStringList{QStringLiteral("全部商品\"毛衣\"（100）"), QStringLiteral("服装服饰(40)"), QStringLiteral("女装(10)")}));

    PXCategory category;
    category.pageInfo = answer->pageInfo;
    category.parrentCat = answer->parrentCat;
    category.currentCat = answer->currentCat;
    EXPECT_EQ(bgListCategoryView::categoryCrumbs(category),
              (QStringList{QStringLiteral("全部商品"), QStringLiteral("服装服饰"), QStringLiteral("女装(10)")}));
    category.currentCat->setName(QString());
    EXPECT_EQ(bgListCategoryView::categoryCrumbs(category).size(), 2);
}

class FilterBodyTest : public PXTestCase
{
};

TEST_F(FilterBodyTest, PicksAndBoxesLandInTheOptions)
{
    bgListCategoryView body(QRectF(0, 0, 950, 0));
    const auto options = FilterListCategoryView::optionsOf(*facetsWithGroupAndBrands());
    body.filterMoreViewShow(options.filterOptions, options.names, options.price);
    body.filterBrandShow(options.filterOptions);
    ASSERT_TRUE(body.priceView());
    EXPECT_EQ(body.lStr(), QStringLiteral("0"));
    EXPECT_EQ(body.checkBox(1)->frame().x(), 520);
    EXPECT_EQ(body.optionRows().size(), 2);
    EXPECT_DOUBLE_EQ(body.thirdView()->frame().height(), 100);
    EXPECT_DOUBLE_EQ(body.frame().height(), body.mroeBackView()->frame().bottom());

    body.actionCategoryFilter(3, 0);
    EXPECT_EQ(options.filterOptions.at(0)->SelectedValue, QStringLiteral("3"));
    EXPECT_EQ(options.filterOptions.at(0)->DisplayLabel, QStringLiteral("色303"));
    body.actionCategoryFilter(0, 0);
    EXPECT_EQ(options.filterOptions.at(0)->DisplayLabel, QStringLiteral("全部颜色"));

    body.checkBoxClick();
    EXPECT_EQ(options.names.at(0)->SelectedValue, QStringLiteral("1"));
    body.checkBoxClick();
    EXPECT_EQ(options.names.at(0)->SelectedValue, QStringLiteral("0"));

    body.valueChangeValue(QString(), QString());
    EXPECT_TRUE(body.lStr().isNull() && body.hStr().isNull());

    // Without price intervals the boxes start at x 20.
    body.filterMoreViewShow(options.filterOptions, options.names, {});
    EXPECT_EQ(body.checkBox(1)->frame().x(), 20);
}

namespace {

struct FilterBodyMoves : PXbgListCategViewDelegate {
    QList<int> moved;
    void searchMoreFilter(int index) override { moved.append(index); }
    void selectFirstCategoryBtn(UIButton *) override {}
    void filterBtnClick() override {}
};

// A category answer under "服装服饰", at "女装" (17 products), with two sub-categories.
std::shared_ptr<PXCategory> filterBodyWomensWear()
{
    auto answer = std::make_shared<PXCategory>();
    answer->pageInfo = std::make_shared<CommonPageInfo>();
    answer->pageInfo->setTotal(QStringLiteral("17"));
    auto parent = std::make_shared<CommonParrentCat>();
    parent->setName(QStringLiteral("服装服饰"));
    answer->parrentCat = QList<std::shared_ptr<CommonParrentCat>>{parent};
    answer->currentCat = std::make_shared<CommonCurrentCat>();
    answer->currentCat->setName(QStringLiteral("女装"));
    QList<std::shared_ptr<CommonCategory>> subs;
    for (const char *name : {"连衣裙", "衬衫"}) {
        auto c = std::make_shared<CommonCategory>();
        c->setName(QString::fromUtf8(name));
        c->setCount(QStringLiteral("3"));
        subs.append(c);
    }
    answer->categories = subs;
    return answer;
}

} // namespace

// A tapped sub-category: its red copy goes into the sub-category band and leaves it with the
// band's other buttons at once, so nothing flies on screen; when the copy's flight has ended,
// the panel lists the tapped sub-category.
TEST_F(FilterBodyTest, SubCategoryCopyLeavesWithTheBandThenThePanelMoves)
{
    FilterBodyMoves panel;
    bgListCategoryView body(QRectF(0, 0, 950, 0));
    body.setListdelegate(&panel);
    body.upDatefirstView(filterBodyWomensWear());
    ASSERT_EQ(body.drawBtnData()->secondfilterArray().size(), 2);
    UIButton *shirts = body.drawBtnData()->secondfilterArray().last();
    UIView::setAnimationsEnabled(false);
    body.creatAnimationShowDown(shirts);
    UIView::setAnimationsEnabled(true);
    EXPECT_TRUE(body.isthirdViewAnimation());
    EXPECT_FALSE(pxui::findByTag(&body, bgListCategoryView::kFlyingCopyTag));
    EXPECT_TRUE(pxui::findAll<UIButton>(body.filterdetailView()).isEmpty());
    EXPECT_TRUE(panel.moved.isEmpty());   // not before the flight has ended
    ASSERT_TRUE(pxui::runUntil([&] { return !panel.moved.isEmpty(); }));
    EXPECT_EQ(panel.moved, QList<int>{1});
}

// The reverse flight: the crumb goes back into the body, leaves the path, lands just after the
// last sub-category, and the panel then lists its sub-category.
TEST_F(FilterBodyTest, CrumbFliesBackToTheSubCategories)
{
    FilterBodyMoves panel;
    bgListCategoryView body(QRectF(0, 0, 950, 0));
    body.setListdelegate(&panel);
    body.upDatefirstView(filterBodyWomensWear());
    ASSERT_EQ(body.categoryArray(), (QStringList{QStringLiteral("全部商品"), QStringLiteral("服装服饰"), QStringLiteral("女装(17)")}));
    const QRectF lastSub = body.drawBtnData()->secondfilterArray().last()->frame();

    auto *crumb = new UIButton(QRectF(120, 10, 60, 24));
    crumb->setTag(1);
    crumb->setRetainedWhenDetached(true);   // read after the flight detaches it
    body.firstView()->addSubview(crumb);
    UIView::setAnimationsEnabled(false);
    body.creatAnimationgShowUp(crumb);
    UIView::setAnimationsEnabled(true);
    EXPECT_EQ(body.categoryArray(), (QStringList{QStringLiteral("全部商品"), QStringLiteral("女装(17)")}));
    EXPECT_EQ(body.drawBtnData()->crumbCount(), 2);
    ASSERT_TRUE(pxui::runUntil([&] { return !panel.moved.isEmpty(); }));
    EXPECT_EQ(panel.moved, QList<int>{1});
    EXPECT_FALSE(crumb->superview());
    // Where it landed: 15 points after the last sub-category, in the body.
    EXPECT_EQ(crumb->frame().topLeft(), body.filterdetailView()->frame().topLeft() + QPointF(lastSub.right() + 15, lastSub.y()));
    delete crumb;
}

// ---------------------------------------------------------------- facet answers

// Every facet answer rebuilds the options, from nothing when it brings none; only an answer
// that never came (a negative code) warns, with its own text: a server's refusal, an answer of
// another kind or a missing one shows no toast at all (never an empty one).
TEST_F(FilterBodyTest, FacetAnswersWarnOnlyWhenLost)
{
    const auto errorModel = [](PXModelPtr model, qint64 code, const QString &text) {
        model->setHasError(code != 0);
        model->setErrorCode(code);
        model->setErrorMsg(text);
        return model;
    };
    const struct Case {
        const char *name;
        PXModelPtr answer;
        QString warning;   // empty: no toast
    } cases[] = {
        {"lost", errorModel(std::make_shared<SearchFilter>(), -1, QStringLiteral("网络不给力")), QStringLiteral("网络不给力")},
        {"unreachable", errorModel(std::make_shared<PXModel>(), -2, QStringLiteral("没有网络")), QStringLiteral("没有网络")},
        {"refused", errorModel(std::make_shared<SearchFilter>(), 500, QStringLiteral("服务器忙")), QString()},
        {"other shape", errorModel(std::make_shared<PXModel>(), 8964, QString()), QString()},
        {"another kind", errorModel(std::make_shared<PXModel>(), 0, QString()), QString()},
        {"missing", nullptr, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FilterListCategoryView panel(QRectF(0, 50, 950, 0));
        panel.overListSearchFilter(facetsWithGroupAndBrands());
        ASSERT_FALSE(panel.arrayFilterOption().isEmpty());
        panel.overListSearchFilter(c.answer);
        MBProgressHUD *toast = MBProgressHUD::HUDForView(&panel);
        EXPECT_EQ(toast ? toast->labelText() : QString(), c.warning);
        EXPECT_EQ(toast != nullptr, !c.warning.isEmpty());
        // The HUD's own warning, not the application's toast.
        EXPECT_EQ(pxWarningHUDOver(&panel), !c.warning.isEmpty());
        EXPECT_TRUE(panel.arrayFilterOption().isEmpty());
        EXPECT_TRUE(panel.pxListFilter());
    }
}

// ---------------------------------------------------------------- options and the applied query

TEST(FilterPanelRulesTest, OptionsOfAFacetAnswer)
{
    const auto options = FilterListCategoryView::optionsOf(*facetsWithGroupAndBrands());
    ASSERT_EQ(options.filterOptions.size(), 2);
    EXPECT_EQ(options.filterOptions.at(0)->Style, PXFilterOption::kAttribute);
    EXPECT_EQ(options.filterOptions.at(0)->DisplayLabel, QStringLiteral("全部颜色"));
    EXPECT_EQ(options.filterOptions.at(1)->DisplayLabel, QStringLiteral("全部品牌"));
    ASSERT_EQ(options.price.size(), 1);
    EXPECT_EQ(options.price.at(0)->OptionArray, (QStringList{"0", "50", "100", "200"}));
    ASSERT_EQ(options.names.size(), 4);
    EXPECT_EQ(options.names.at(0)->Name, QStringLiteral("只显示促销商品"));
    EXPECT_TRUE(options.names.at(2)->Name.isEmpty());   // a key outside the table
    EXPECT_EQ(options.names.at(3)->Name, QStringLiteral("只显示朗阅自营商品"));
}

TEST(FilterPanelRulesTest, ApplyWritesOrRemovesEveryKey)
{
    const auto facets = facetsWithGroupAndBrands();
    const PXListQuery opened{{QStringLiteral("cid"), QStringLiteral("2000")},
                             {QStringLiteral("page"), QStringLiteral("3")},
                             {QStringLiteral("brandid"), QStringLiteral("b02")},
                             {QStringLiteral("superIds"), QStringList{QStringLiteral("12")}},
                             {QStringLiteral("arrIds"), QStringList{QStringLiteral("302")}},
                             {QStringLiteral("lowp"), QStringLiteral("50")},
                             {QStringLiteral("highp"), QStringLiteral("0")},
                             {QStringLiteral("is_new"), QStringLiteral("1")}};
    const auto attr = [](const char *sel) { return filterOption(PXFilterOption::kAttribute, QString::fromLatin1(sel)); };
    const auto brand = [](const char *sel) { return filterOption(PXFilterOption::kBrand, QString::fromLatin1(sel)); };
    const auto box = [](const char *key, const char *sel) {
        return filterOption(PXFilterOption::kCheckBox, QString::fromLatin1(sel), QString::fromLatin1(key));
    };
    const auto price = filterOption(PXFilterOption::kPrice, QStringLiteral("0"));
    const auto seller = [](const char *sel) { return filterOption(PXFilterOption::kSeller, QString::fromLatin1(sel)); };

    struct Case {
        const char *name;
        PXFilterOptionList options;
        QString low, high;
        QVariantMap expected;       // keys that must hold these values
        QStringList absent;         // keys that must be gone
    } cases[] = {
        {"nothing picked", {attr("0"), brand("0")}, QString(), QString(), {}, {"brandid", "superIds", "arrIds", "lowp", "highp", "is_new", "shop_type"}},
        {"untouched slider", {attr("0"), brand("0"), price}, "0", "0", {{"lowp", "0"}, {"highp", "0"}}, {"brandid"}},
        {"slider back to full range", {price}, QString(), QString(), {}, {"lowp", "highp"}},
        {"two boxes offered", {box("is_promo", "1"), box("is_stock", "0")}, QString(), QString(),
         {{"is_promo", "1"}, {"is_stock", "0"}}, {"is_bestsell", "is_new", "is_outlets"}},
        {"value, brand, seller, price", {attr("2"), brand("1"), seller("1"), price}, "50", "200",
         {{"superIds", QStringList{"12"}}, {"arrIds", QStringList{"302"}}, {"brandid", "b02"}, {"shop_type", "1"},
          {"lowp", "50"}, {"highp", "200"}},
         {}},
    };
    for (const Case &c : cases) {
        const PXListQuery out = FilterListCategoryView::appliedQuery(opened, c.options, facets.get(), c.low, c.high);
        EXPECT_EQ(out.value(QStringLiteral("page")), QStringLiteral("1")) << c.name;
        EXPECT_EQ(out.value(QStringLiteral("cid")), QStringLiteral("2000")) << c.name;
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
            EXPECT_EQ(out.value(it.key()), it.value()) << c.name << " " << it.key().toStdString();
        for (const QString &key : c.absent)
            EXPECT_FALSE(out.contains(key)) << c.name << " " << key.toStdString();
    }
}

// ---------------------------------------------------------------- over a category list

class FilterPanelScreenTest : public MallEngineTest
{
protected:

    CategoryFilterViewController *openList(PXShellFixture &shell, const QString &cid)
    {
        PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://cate_id=%1").arg(cid));
        CategoryFilterViewController *list = nullptr;
        pxui::runUntil([&] {
            list = qobject_cast<CategoryFilterViewController *>(shell.main->canvasVisibleViewController());
            return list && list->pxCategory();
        }, 8000);
        pxui::settle();   // the push has ended: the list takes touches
        return list;
    }
    SearchFilterViewController *openKeywordList(PXShellFixture &shell, const QString &keywords)
    {
        PXUIUtils::actionForLinkURL(QStringLiteral("local_productlist://keywords=%1").arg(keywords));
        SearchFilterViewController *list = nullptr;
        pxui::runUntil([&] {
            list = qobject_cast<SearchFilterViewController *>(shell.main->canvasVisibleViewController());
            return list && list->pxSearch();
        }, 8000);
        pxui::settle();
        return list;
    }
    // The tab showing `text` in the option row named `row` (nullptr when there is none).
    static UIButton *chooserTab(bgListCategoryView *body, const QString &row, const QString &text)
    {
        for (ChoseView *r : body->optionRows()) {
            if (r->btnCountDic().Name != row || !r->chooser())
                continue;
            for (UIButton *tab : r->chooser()->thumbnailsArray()) {
                if (tab->titleForState(UIControlStateNormal).trimmed() == text)
                    return tab;
            }
        }
        return nullptr;
    }
    // The rows in sight with a pick lit (a tab other than "全部" chosen), as "row: pick".
    static QStringList litPicks(bgListCategoryView *body)
    {
        QStringList lit;
        for (ChoseView *r : body->optionRows()) {
            const int chosen = r->chooser() ? r->chooser()->currentSelectedIndex() : 0;
            if (r->superview() && !r->isHidden() && chosen > 0)
                lit << r->btnCountDic().Name + QStringLiteral(": ") + r->btnCountDic().OptionArray.value(chosen - 1);
        }
        return lit;
    }
    static UIButton *subCategoryButton(bgListCategoryView *body, const QString &name)
    {
        for (UIButton *b : body->drawBtnData()->secondfilterArray()) {
            if (b && b->titleForState(UIControlStateNormal).startsWith(name))
                return b;
        }
        return nullptr;
    }
    static bool titleLit(UIButton *button) { return button && button->titleColorForState(UIControlStateNormal) == QColor(Qt::white); }
    FilterListCategoryView *openPanel(CategoryFilterViewController *list)
    {
        if (!pxui::tap(list->sortCatregoryview()->btnline()))
            return nullptr;
        FilterListCategoryView *panel = list->filterlistView();
        if (!panel || !pxui::runUntil([&] { return panel->pxListFilter() && !panel->arrayFilterOption().isEmpty(); }, 8000))
            return nullptr;
        return panel;
    }
};

// Category mode: crumbs and sub-categories, a failed facet answer keeps the options, picks go
// back to the list as its new query, a tap on the dimmed area closes without change.
TEST_F(FilterPanelScreenTest, CategoryPanelAppliesPicksAndDismisses)
{
    PXShellFixture shell;
    CategoryFilterViewController *list = openList(shell, QStringLiteral("2000"));
    ASSERT_TRUE(list);
    FilterListCategoryView *panel = openPanel(list);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->showFilterListType(), FilterListCategoryView::kCategoryMode);
    EXPECT_TRUE(list->isYes());
    EXPECT_EQ(server->lastRequest(QStringLiteral("list_filter"))->param(QStringLiteral("cid")), QStringLiteral("2000"));
    bgListCategoryView *body = panel->bglistcategoryView();
    EXPECT_EQ(body->categoryArray(), (QStringList{QStringLiteral("全部商品"), QStringLiteral("服装服饰(28)")}));
    EXPECT_EQ(body->drawBtnData()->secondfilterArray().size(), 2);
    EXPECT_TRUE(body->notice()->isHidden());
    ASSERT_TRUE(pxui::runUntil([&] { return panel->frame().height() == FilterListCategoryView::kOpenHeight; }));
    pxui::settle();
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("filter_panel"));

    // The brand row is the last option; pick its first brand, tick the first box.
    const qsizetype brandRow = panel->arrayFilterOption().size() - 1;
    ASSERT_EQ(panel->arrayFilterOption().at(brandRow)->Style, PXFilterOption::kBrand);
    body->actionCategoryFilter(1, int(brandRow));
    body->checkBoxClick();
    const QString firstBox = panel->arrayName().at(0)->Key;
    ASSERT_TRUE(pxui::tap(body->mroeBackView()->viewWithTag(bgListCategoryView::kSureButtonTag)));
    ASSERT_TRUE(pxui::runUntil([&] { return list->dictionaryParameter().contains(QStringLiteral("brandid")); }));
    EXPECT_FALSE(list->isYes());
    EXPECT_FALSE(list->sortCatregoryview()->btnline()->isSelected());
    ASSERT_TRUE(pxui::runUntil([&] { return server->lastRequest(QStringLiteral("list_category"))->hasParam(QStringLiteral("brandid")); }, 8000));
    const auto applied = server->lastRequest(QStringLiteral("list_category"));
    EXPECT_EQ(applied->param(firstBox), QStringLiteral("1"));
    EXPECT_EQ(applied->param(QStringLiteral("page")), QStringLiteral("1"));
    EXPECT_EQ(applied->param(QStringLiteral("lowp")), QStringLiteral("0"));

    // A refused facet answer: no options (the rows on show take no picks), and no warning.
    pxui::runUntil([&] { return !list->filterlistView(); });
    MallFault fault = MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("list_filter"));
    fault.errorCode = 500;
    fault.errorMsg = QStringLiteral("服务器忙");
    ASSERT_TRUE(pxui::tap(list->sortCatregoryview()->btnline()));
    FilterListCategoryView *again = list->filterlistView();
    ASSERT_TRUE(again && again != panel);
    ASSERT_TRUE(pxui::runUntil([&] { return again->pxListFilter() != nullptr; }, 8000));
    ASSERT_FALSE(again->arrayFilterOption().isEmpty());
    server->armFault(fault);
    again->listSearchFilter(again->filterDic());
    ASSERT_TRUE(pxui::runUntil([&] { return server->armedFaultCount() == 0; }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return again->arrayFilterOption().isEmpty(); }));
    EXPECT_FALSE(MBProgressHUD::HUDForView(again));
    pxui::settle();

    // A tap on the dimmed area closes without a new list request.
    const int before = server->requestCount(QStringLiteral("list_category"));
    pxui::tapAt(shell.window.get(), again->convertPointToView(QPointF(400, 650), nullptr));
    ASSERT_TRUE(pxui::runUntil([&] { return again->isClosed(); }));
    EXPECT_FALSE(list->isYes());
    pxui::runFor(300);
    EXPECT_EQ(server->requestCount(QStringLiteral("list_category")), before);
}

// Picks made under a category, then a move to its sub-category whose facets fail: the options
// are rebuilt from nothing (no price view, no boxes) and applying sends none of the old picks.
TEST_F(FilterPanelScreenTest, FailedFacetsDropThePicksOfTheCategoryBefore)
{
    PXShellFixture shell;
    CategoryFilterViewController *list = openList(shell, QStringLiteral("2000"));
    ASSERT_TRUE(list);
    FilterListCategoryView *panel = openPanel(list);
    ASSERT_TRUE(panel);
    bgListCategoryView *body = panel->bglistcategoryView();
    const qsizetype brandRow = panel->arrayFilterOption().size() - 1;
    ASSERT_EQ(panel->arrayFilterOption().at(brandRow)->Style, PXFilterOption::kBrand);
    body->actionCategoryFilter(1, int(brandRow));
    body->checkBoxClick();
    ASSERT_TRUE(body->priceView());

    for (MallFault fault : {MallFault::of(MallFault::Kind::ErrorCode, QStringLiteral("list_filter")),
                            MallFault::answer(QStringLiteral("list_filter"), R"({"errorCode":0,"brands":{"0":{"id":"b02"}}})", 1)}) {
        fault.errorCode = 500;
        fault.errorMsg = QStringLiteral("服务器忙");
        server->armFault(fault);
    }
    const int facetRequests = server->requestCount(QStringLiteral("list_filter"));
    panel->searchMoreFilter(0);
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_filter")) == facetRequests + 1; }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return panel->arrayFilterOption().isEmpty(); }, 8000));
    EXPECT_TRUE(panel->arrayName().isEmpty());
    EXPECT_TRUE(panel->arrayPrice().isEmpty());
    EXPECT_FALSE(body->priceView() && body->priceView()->superview());
    EXPECT_TRUE(pxui::findAll<UIButton>(body->sencondView()).isEmpty());
    body->actionCategoryFilter(1, int(brandRow));   // a row still on show takes no pick
    pxui::settle();   // the panel has settled and takes touches

    ASSERT_TRUE(pxui::tap(body->mroeBackView()->viewWithTag(bgListCategoryView::kSureButtonTag)));
    ASSERT_TRUE(pxui::runUntil([&] { return list->dictionaryParameter().value(QStringLiteral("cid")) == QStringLiteral("2100"); }));
    for (const char *key : {"brandid", "is_promo", "is_stock", "is_bestsell", "is_new", "is_outlets", "lowp", "highp",
                            "superIds", "arrIds"})
        EXPECT_FALSE(list->dictionaryParameter().contains(QString::fromLatin1(key))) << key;

    // The second failing form, an object where the brand list belongs, ends the same way.
    FilterListCategoryView *again = nullptr;
    pxui::runUntil([&] { return !list->filterlistView(); });
    ASSERT_TRUE(pxui::tap(list->sortCatregoryview()->btnline()));
    again = list->filterlistView();
    ASSERT_TRUE(again);
    ASSERT_TRUE(pxui::runUntil([&] { return server->armedFaultCount() == 0 && again->pxListFilter(); }, 8000));
    EXPECT_TRUE(again->arrayFilterOption().isEmpty());
}

// A sub-category flies to the path, then the panel lists it (sort "sales_1", filters cleared);
// the last crumb does nothing, the first one lists the opening category again.
TEST_F(FilterPanelScreenTest, SubCategoryMovesThePanelOnly)
{
    PXShellFixture shell;
    CategoryFilterViewController *list = openList(shell, QStringLiteral("2000"));
    ASSERT_TRUE(list);
    FilterListCategoryView *panel = openPanel(list);
    ASSERT_TRUE(panel);
    bgListCategoryView *body = panel->bglistcategoryView();
    const int listRequests = server->requestCount(QStringLiteral("list_category"));
    UIButton *sub = body->drawBtnData()->secondfilterArray().first();
    ASSERT_TRUE(sub);
    sub->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_TRUE(body->isthirdViewAnimation());
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_category")) > listRequests; }, 9000));
    const auto moved = server->lastRequest(QStringLiteral("list_category"));
    EXPECT_EQ(moved->param(QStringLiteral("cid")), QStringLiteral("2100"));
    EXPECT_EQ(moved->param(QStringLiteral("sort_type")), QStringLiteral("sales_1"));
    ASSERT_TRUE(pxui::runUntil([&] { return body->categoryArray().size() == 3; }, 8000));
    EXPECT_EQ(body->categoryArray().last(), QStringLiteral("女装(17)"));
    EXPECT_EQ(list->dictionaryParameter().value(QStringLiteral("cid")), QStringLiteral("2000"));   // the list stays

    const int before = server->requestCount(QStringLiteral("list_category"));
    auto crumbs = body->firstView()->subviews();
    UIButton *last = nullptr;
    UIButton *first = nullptr;
    for (UIView *v : crumbs) {
        if (auto *b = qobject_cast<UIButton *>(v)) {
            if (b->tag() == 2)
                last = b;
            if (b->tag() == 0)
                first = b;
        }
    }
    ASSERT_TRUE(last && first);
    last->sendActionsForControlEvents(UIControlEventTouchUpInside);
    pxui::runFor(200);
    EXPECT_EQ(server->requestCount(QStringLiteral("list_category")), before);
    first->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_category")) > before; }, 8000));
}

// Keyword mode: opening saves the first level; a sub-category adds a level (its sort kept);
// crumb 0 goes back to the query saved at opening, without any filter key.
TEST_F(FilterPanelScreenTest, KeywordPanelSavesLevelsAndCrumbZeroRestoresTheFirst)
{
    PXShellFixture shell;
    SearchFilterViewController *list = openKeywordList(shell, QStringLiteral("毛衣"));
    ASSERT_TRUE(list && list->pxSearch());
    list->getSortFilterViewList(QRectF());
    FilterListCategoryView *panel = list->filterlistView();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(pxui::runUntil([&] { return panel->pxListFilter() != nullptr; }, 8000));
    EXPECT_EQ(panel->showFilterListType(), FilterListCategoryView::kSearchMode);
    ASSERT_EQ(panel->sArray().size(), 1);
    EXPECT_EQ(panel->fArray().first().value(QStringLiteral("keyword")), QStringLiteral("毛衣"));
    EXPECT_EQ(panel->fArray().first().value(QStringLiteral("cid")), QStringLiteral("0"));
    EXPECT_TRUE(server->lastRequest(QStringLiteral("list_search_filter")));
    bgListCategoryView *body = panel->bglistcategoryView();
    ASSERT_FALSE(body->categoryArray().isEmpty());
    EXPECT_TRUE(body->categoryArray().first().startsWith(QStringLiteral("全部商品\"毛衣\"（")));

    const int searches = server->requestCount(QStringLiteral("all_search"));
    panel->searchMoreFilter(0);
    ASSERT_TRUE(pxui::runUntil([&] { return panel->sArray().size() == 2; }, 8000));
    EXPECT_EQ(server->requestCount(QStringLiteral("all_search")), searches + 1);
    EXPECT_EQ(panel->filterDic().value(QStringLiteral("sort_type")), list->dictionaryParameter().value(QStringLiteral("sort_type")));
    EXPECT_EQ(panel->filterDic().value(QStringLiteral("cid")), QStringLiteral("2000"));
    ASSERT_TRUE(pxui::runUntil([&] { return body->categoryArray().size() == 2; }, 8000));

    UIButton *first = nullptr;
    for (UIView *v : body->firstView()->subviews()) {
        if (auto *b = qobject_cast<UIButton *>(v); b && b->tag() == 0)
            first = b;
    }
    ASSERT_TRUE(first);
    panel->selectFirstCategoryBtn(first);
    ASSERT_TRUE(pxui::runUntil([&] { return panel->sArray().size() == 3; }, 8000));
    EXPECT_EQ(panel->filterDic(), panel->fArray().first());
    EXPECT_EQ(server->lastRequest(QStringLiteral("all_search"))->param(QStringLiteral("cid")), QStringLiteral("0"));
    EXPECT_EQ(list->dictionaryParameter().value(QStringLiteral("cid")), QStringLiteral("0"));   // the list stays
}

// A move to a sub-category whose list request fails (a server error, or no answer at all) leaves
// the panel wholly on its level: its crumbs, its sub-categories and its query. "筛选" then sends
// the level's category with the brand picked under it, never that brand with the category the
// move was for.
TEST_F(FilterPanelScreenTest, AFailedMoveLeavesThePanelOnItsLevel)
{
    MallFault serverError = MallFault::of(MallFault::Kind::ErrorCode, QString(), -1);
    serverError.errorCode = 500;
    serverError.errorMsg = QStringLiteral("服务器忙");
    const struct {
        const char *name;
        const char *link;
        QString listAction;
        MallFault failure;
    } cases[] = {
        {"keyword list, server error", "local_productlist://keywords=毛衣", QStringLiteral("all_search"), serverError},
        {"keyword list, no answer", "local_productlist://keywords=毛衣", QStringLiteral("all_search"),
         MallFault::of(MallFault::Kind::Drop, QString(), -1)},
        {"category list, server error", "local_productlist://cate_id=2000", QStringLiteral("list_category"), serverError},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        PXShellFixture shell;
        PXUIUtils::actionForLinkURL(QString::fromUtf8(c.link));
        UIViewController *list = nullptr;
        FilterListCategoryView *panel = nullptr;
        UIButton *filterButton = nullptr;
        ASSERT_TRUE(pxui::runUntil([&] {
            list = shell.main->canvasVisibleViewController();
            if (auto *byKeyword = qobject_cast<SearchFilterViewController *>(list); byKeyword && byKeyword->pxSearch())
                filterButton = byKeyword->sortsearchview()->btnline();
            else if (auto *byCategory = qobject_cast<CategoryFilterViewController *>(list); byCategory && byCategory->pxCategory())
                filterButton = byCategory->sortCatregoryview()->btnline();
            return filterButton != nullptr;
        }, 8000));
        pxui::settle();
        auto *byKeyword = qobject_cast<SearchFilterViewController *>(list);
        auto *byCategory = qobject_cast<CategoryFilterViewController *>(list);
        const auto listQuery = [&]() -> PXListQuery {
            return byKeyword ? byKeyword->dictionaryParameter() : byCategory->dictionaryParameter();
        };
        ASSERT_TRUE(pxui::tap(filterButton));
        ASSERT_TRUE(pxui::runUntil([&] {
            panel = byKeyword ? byKeyword->filterlistView() : byCategory->filterlistView();
            return panel && panel->pxListFilter() && !panel->arrayFilterOption().isEmpty();
        }, 8000));
        ASSERT_TRUE(pxui::runUntil([&] { return panel->frame().height() == FilterListCategoryView::kOpenHeight; }));
        pxui::settle();

        // The shopper picks the level's first brand.
        bgListCategoryView *body = panel->bglistcategoryView();
        qsizetype brandRow = -1;
        for (qsizetype i = 0; i < panel->arrayFilterOption().size(); ++i) {
            if (panel->arrayFilterOption().at(i)->Style == PXFilterOption::kBrand)
                brandRow = i;
        }
        ASSERT_GE(brandRow, 0);
        body->actionCategoryFilter(1, int(brandRow));
        const QString brand = panel->pxListFilter()->brands->at(0)->px_id();
        const PXListQuery level = panel->filterDic();
        const QStringList crumbs = body->categoryArray();
        const auto subCategories = body->drawBtnData()->secondfilterArray();
        ASSERT_FALSE(subCategories.isEmpty());

        // The move to the first sub-category fails.
        MallFault failure = c.failure;
        failure.action = c.listAction;
        server->armFault(failure);
        const int moves = server->requestCount(c.listAction);
        ASSERT_TRUE(pxui::tap(subCategories.first()));
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(c.listAction) > moves; }, 9000));
        EXPECT_NE(server->lastRequest(c.listAction)->param(QStringLiteral("cid")), level.value(QStringLiteral("cid")).toString());
        ASSERT_TRUE(pxui::runUntil([&] { return !pxToastOver(panel); }, 8000));
        server->clearFaults();
        pxui::settle();
        EXPECT_EQ(panel->filterDic(), level);
        EXPECT_EQ(body->categoryArray(), crumbs);
        EXPECT_EQ(body->drawBtnData()->secondfilterArray().size(), subCategories.size());

        // "筛选": the level's category with its brand, in the query and in the list's request.
        const int lists = server->requestCount(c.listAction);
        ASSERT_TRUE(pxui::tap(body->mroeBackView()->viewWithTag(bgListCategoryView::kSureButtonTag)));
        ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(c.listAction) > lists; }, 8000));
        EXPECT_EQ(listQuery().value(QStringLiteral("cid")), level.value(QStringLiteral("cid")));
        EXPECT_EQ(listQuery().value(QStringLiteral("brandid")), brand);
        const auto applied = server->lastRequest(c.listAction);
        EXPECT_EQ(applied->param(QStringLiteral("cid")), level.value(QStringLiteral("cid")).toString());
        EXPECT_EQ(applied->param(QStringLiteral("brandid")), brand);
    }
}

// Under 玩具 the shopper lights 红色 and 乐高, then moves inside the panel to 拼图, whose facets
// have neither a brand nor a colour. No row of 玩具 stays in sight with its pick lit: what shows
// is 拼图's level, and "筛选" lists every puzzle. The move asked "sales_1": the list comes by
// sales under a lit 销量, and its next page, read by the wheel, asks the same order.
TEST_F(FilterPanelScreenTest, AMoveInsideThePanelLeavesNoRowOfTheLevelBefore)
{
    PXShellFixture shell;
    CategoryFilterViewController *list = openList(shell, QStringLiteral("8100"));
    ASSERT_TRUE(list);
    SortCategoryView *bar = list->sortCatregoryview();
    EXPECT_TRUE(titleLit(bar->sortButton(0)));   // 默认排序
    FilterListCategoryView *panel = openPanel(list);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(pxui::runUntil([&] { return panel->frame().height() == FilterListCategoryView::kOpenHeight; }));
    pxui::settle();
    bgListCategoryView *body = panel->bglistcategoryView();

    ASSERT_TRUE(pxui::tap(chooserTab(body, QStringLiteral("颜色"), QStringLiteral("红色"))));
    ASSERT_TRUE(pxui::tap(chooserTab(body, QStringLiteral("品牌"), QStringLiteral("乐高"))));
    EXPECT_EQ(litPicks(body), (QStringList{QStringLiteral("颜色: 红色"), QStringLiteral("品牌: 乐高")}));

    // 拼图's facets held: its level shows at its list answer, with no row of 玩具 left.
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("list_filter")));
    const int facets = server->requestCount(QStringLiteral("list_filter"));
    ASSERT_TRUE(pxui::tap(subCategoryButton(body, QStringLiteral("拼图"))));
    ASSERT_TRUE(pxui::runUntil([&] {
        return server->requestCount(QStringLiteral("list_filter")) > facets && !pxToastOver(panel)
            && body->categoryArray().last().startsWith(QStringLiteral("拼图"));
    }, 12000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("list_filter"))->param(QStringLiteral("cid")), QStringLiteral("8103"));
    pxui::settle();
    EXPECT_EQ(litPicks(body), QStringList());
    EXPECT_TRUE(panel->arrayFilterOption().isEmpty());
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return !panel->arrayPrice().isEmpty(); }, 8000));   // 拼图's own
    pxui::settle();
    EXPECT_EQ(litPicks(body), QStringList());
    for (ChoseView *row : body->optionRows())
        EXPECT_TRUE(row->btnCountDic().Name != QStringLiteral("颜色") && row->btnCountDic().Name != QStringLiteral("品牌"))
            << row->btnCountDic().Name.toStdString();
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("filter_panel_after_a_move"));

    const int lists = server->requestCount(QStringLiteral("list_category"));
    ASSERT_TRUE(pxui::tap(body->mroeBackView()->viewWithTag(bgListCategoryView::kSureButtonTag)));
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("list_category")) > lists; }, 8000));
    const auto applied = server->lastRequest(QStringLiteral("list_category"));
    EXPECT_EQ(applied->param(QStringLiteral("cid")), QStringLiteral("8103"));
    EXPECT_EQ(applied->param(QStringLiteral("sort_type")), QStringLiteral("sales_1"));
    for (const char *key : {"brandid", "superIds", "arrIds"})
        EXPECT_FALSE(applied->hasParam(QString::fromLatin1(key))) << key;
    ASSERT_TRUE(pxui::runUntil([&] {
        const auto &shown = list->pxCategory();
        return shown && shown->currentCat && shown->currentCat->Name() == QStringLiteral("拼图") && !pxToastOver(list->view());
    }, 8000));
    EXPECT_EQ(list->arrayProductList().size(), CategoryFilterViewController::kPageSize);
    EXPECT_EQ(list->sort_type(), QStringLiteral("sales_1"));
    EXPECT_TRUE(titleLit(bar->sortButton(1)));   // 销量
    for (int other : {0, 2, 3, 4})
        EXPECT_FALSE(titleLit(bar->sortButton(other))) << other;
    pxui::settle();
    pxui::saveSnapshot(shell.window.get(), QStringLiteral("category_list_after_a_panel_move"));

    ASSERT_TRUE(pxui::wheelDownUntil(shell.window.get(), pxui::centerOf(list->tableviewlist()), [&] {
        return server->requestCount(QStringLiteral("list_category")) > lists + 1;
    }));
    const auto next = server->lastRequest(QStringLiteral("list_category"));
    EXPECT_EQ(next->param(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(next->param(QStringLiteral("cid")), QStringLiteral("8103"));
    EXPECT_EQ(next->param(QStringLiteral("sort_type")), QStringLiteral("sales_1"));

    // The lit 销量 turns as a press on it turns it: the next press asks the other direction.
    ASSERT_TRUE(pxui::tap(bar->sortButton(1)));
    ASSERT_TRUE(pxui::runUntil([&] { return server->lastRequest(QStringLiteral("list_category"))->param(QStringLiteral("sort_type")) == QStringLiteral("sales_0"); }, 8000));
}

// A keyword list's panel taken two levels down and back up its path by a crumb asks "sales_1";
// "筛选" then lists by sales under a lit 销量, and the next search from the box asks that order.
TEST_F(FilterPanelScreenTest, AKeywordListTakesThePanelsSortWithItsTab)
{
    PXShellFixture shell;
    SearchFilterViewController *list = openKeywordList(shell, QStringLiteral("毛衣"));
    ASSERT_TRUE(list && list->pxSearch());
    SortsearchView *bar = list->sortsearchview();
    ASSERT_TRUE(pxui::tap(bar->btnline()));
    FilterListCategoryView *panel = list->filterlistView();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(pxui::runUntil([&] { return panel->pxListFilter() && panel->frame().height() == FilterListCategoryView::kOpenHeight; }, 8000));
    for (int level = 2; level <= 3; ++level) {
        panel->searchMoreFilter(0);   // as the sub-category's flight ends
        ASSERT_TRUE(pxui::runUntil([&] { return panel->sArray().size() == level && !pxToastOver(panel); }, 8000));
    }
    pxui::settle();
    bgListCategoryView *body = panel->bglistcategoryView();
    ASSERT_EQ(body->categoryArray().size(), 3);
    UIButton *parent = nullptr;
    for (UIView *v : body->firstView()->subviews()) {
        if (auto *b = qobject_cast<UIButton *>(v); b && b->tag() == 1)
            parent = b;
    }
    const int searches = server->requestCount(QStringLiteral("all_search"));
    ASSERT_TRUE(pxui::tap(parent));
    ASSERT_TRUE(pxui::runUntil([&] { return panel->sArray().size() == 4 && !pxToastOver(panel); }, 8000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("all_search"))->param(QStringLiteral("sort_type")), QStringLiteral("sales_1"));
    EXPECT_EQ(server->requestCount(QStringLiteral("all_search")), searches + 1);
    pxui::settle();

    ASSERT_TRUE(pxui::tap(body->mroeBackView()->viewWithTag(bgListCategoryView::kSureButtonTag)));
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("all_search")) > searches + 1 && !pxToastOver(list->view()); }, 8000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("all_search"))->param(QStringLiteral("sort_type")), QStringLiteral("sales_1"));
    EXPECT_EQ(list->sort_type(), QStringLiteral("sales_1"));
    EXPECT_TRUE(titleLit(bar->sortButton(1)));   // 销量
    for (int other : {0, 2, 3})
        EXPECT_FALSE(titleLit(bar->sortButton(other))) << other;
    pxui::settle();

    UITextField *box = bar->searchField();
    ASSERT_TRUE(pxui::tap(box));
    ASSERT_TRUE(pxui::runUntil([&] { return box->isFirstResponder(); }));
    box->lineEdit()->selectAll();
    pxui::commitText(box->lineEdit(), QStringLiteral("围巾"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(pxui::runUntil([&] { return server->lastRequest(QStringLiteral("all_search"))->param(QStringLiteral("keyword")) == QStringLiteral("围巾"); }, 8000));
    EXPECT_EQ(server->lastRequest(QStringLiteral("all_search"))->param(QStringLiteral("sort_type")), QStringLiteral("sales_1"));
}
