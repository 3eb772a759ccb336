#include "Classes/Filter/FilterListCategoryView.h"

#include "Classes/Category/Model/PXCategory.h"
#include "Classes/Search/Model/PXSearch.h"
#include "PXDevLib/PXUILib/PXToast/PXPadToast.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"

namespace {

const QColor kFilterPanelRed(255, 70, 60);
constexpr double kFilterContentHeight = 240;
constexpr int kFilterBrandStripTag = 1;

// The switches of the panel: the parameter each sets to "1" and its title.
struct FilterSwitch {
    const char *key;
    const char *title;
};
constexpr FilterSwitch kFilterSwitches[] = {
    {"is_promo", "促销"}, {"is_stock", "有货"}, {"is_bestsell", "热销"}, {"is_new", "新品"}, {"is_outlets", "奥特莱斯"},
};

UILabel *filterRowTitle(const QString &text, double y)
{
    auto *label = new UILabel(QRectF(20, y, 80, 50));
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(16));
    label->setTextColor(QColor(50, 50, 50));
    label->setBackgroundColor(Qt::transparent);
    return label;
}

void markFilterSwitch(UIButton *button)
{
    const bool on = button->isSelected();
    button->setBackgroundColor(on ? kFilterPanelRed : QColor(Qt::white));
    button->setTitleColor(on ? QColor(Qt::white) : QColor(100, 100, 100));
}

} // namespace

FilterListCategoryView::FilterListCategoryView(const QRectF &frame) : UIView(frame)
{
    setBackgroundColor(QColor(0, 0, 0, 128));
    setClipsToBounds(true);
    buildContent();
}

void FilterListCategoryView::buildContent()
{
    content_ = new UIView(QRectF(0, 0, 950, kFilterContentHeight));
    content_->setBackgroundColor(QColor(250, 250, 250));
    addSubview(content_);

    content_->addSubview(filterRowTitle(QStringLiteral("品牌"), 10));
    brandStrip_ = new PhotoThumbnailView(QRectF(100, 10, 830, 50));
    brandStrip_->setTag(kFilterBrandStripTag);
    brandStrip_->setAdelegate(this);
    content_->addSubview(brandStrip_);

    content_->addSubview(filterRowTitle(QStringLiteral("筛选"), 80));
    double x = 100;
    for (const FilterSwitch &s : kFilterSwitches) {
        UIButton *button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(QRectF(x, 92, 100, 28));
        button->setTitle(QString::fromUtf8(s.title));
        button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        button->setProperty("_px_filter_key", QString::fromLatin1(s.key));
        button->addTarget(this, [button](UIControl *, UIEvent *) {
            button->setSelected(!button->isSelected());
            markFilterSwitch(button);
        }, UIControlEventTouchUpInside);
        markFilterSwitch(button);
        content_->addSubview(button);
        switchButtons_.append(button);
        x += 120;
    }

    confirmButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    confirmButton_->setFrame(QRectF(810, 180, 120, 40));
    confirmButton_->setBackgroundColor(kFilterPanelRed);
    confirmButton_->setTitle(QStringLiteral("确定"));
    confirmButton_->setTitleColor(Qt::white);
    confirmButton_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    confirmButton_->addTarget(this, [this](UIControl *, UIEvent *) { confirm(); }, UIControlEventTouchUpInside);
    content_->addSubview(confirmButton_);
}

void FilterListCategoryView::showMoreFilterTab(const PXModelPtr &answer, const QVariantMap &adictionaryParameter)
{
    parameters_ = adictionaryParameter;
    QStringList names{QStringLiteral("全部")};
    brandIds_ = QStringList{QString()};
    PXModelList<PXbrands> brands;
    if (auto search = std::dynamic_pointer_cast<PXSearch>(answer))
        brands = search->brands;
    if (brands) {
        for (const auto &brand : *brands) {
            if (!brand)
                continue;
            names.append(brand->Name());
            brandIds_.append(brand->px_id());
        }
    }
    chosenBrand_ = qMax(0, int(brandIds_.indexOf(parameters_.value(QStringLiteral("brandid")).toString())));
    brandStrip_->setAvtaImageView(names, 0, 40, 10);
    if (chosenBrand_ > 0 && chosenBrand_ < brandStrip_->thumbnailsArray().size())
        brandStrip_->selectedTab(brandStrip_->thumbnailsArray().at(chosenBrand_));
    for (UIButton *button : switchButtons_) {
        button->setSelected(parameters_.value(button->property("_px_filter_key").toString()).toString() == QLatin1String("1"));
        markFilterSwitch(button);
    }
}

void FilterListCategoryView::actionCategoryFilter(int index, int)
{
    chosenBrand_ = index;
}

void FilterListCategoryView::confirm()
{
    QVariantMap result = parameters_;
    if (chosenBrand_ > 0 && chosenBrand_ < brandIds_.size())
        result.insert(QStringLiteral("brandid"), brandIds_.at(chosenBrand_));
    else
        result.remove(QStringLiteral("brandid"));
    for (UIButton *button : switchButtons_) {
        const QString key = button->property("_px_filter_key").toString();
        if (button->isSelected())
            result.insert(key, QStringLiteral("1"));
        else
            result.remove(key);
    }
    result.insert(QStringLiteral("page"), QStringLiteral("1"));
    if (delegate_)
        delegate_->filterSearchWithDic(result);
    closefilterListCategoryView();
}

void FilterListCategoryView::showfilterListCategoryView()
{
    QPointer<FilterListCategoryView> self(this);
    UIView::animate(kSlideDuration, [self] {
        if (self)
            self->setFrame(QRectF(0, 50, 950, kOpenHeight));
    });
}

void FilterListCategoryView::closefilterListCategoryView()
{
    PXPadToast::closeToastFromView(this);
    QPointer<FilterListCategoryView> self(this);
    UIView::animate(kSlideDuration, [self] {
        if (self)
            self->setFrame(QRectF(self->frame().x(), self->frame().y(), self->frame().width(), 0));
    });
}

void FilterListCategoryView::touchesEnded(const UITouchSet &touches, UIEvent *event)
{
    UIView::touchesEnded(touches, event);
    // Only a touch below the content (on the dimmed part) closes the panel.
    if (touches.isEmpty() || content_->frame().contains(touches.first()->locationInView(this)))
        return;
    if (delegate_)
        delegate_->filterviewisHide();
    closefilterListCategoryView();
}
