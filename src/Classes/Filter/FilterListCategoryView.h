#pragma once

#include "Classes/Search/PhotoThumbnailView.h"
#include "PXEngine/Model/PXModel.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIView.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

// What a product list hears from the filter panel.
class FilterListCategoryViewDelegate
{
public:
    virtual ~FilterListCategoryViewDelegate() = default;
    // The list's parameters with the shopper's filter choices set or removed and "page" "1".
    virtual void filterSearchWithDic(const QVariantMap &parameters) = 0;
    // The shopper tapped outside the panel's content; the panel closes itself afterwards.
    virtual void filterviewisHide() = 0;
};

// The shared filter panel of the product lists, in its least form: a brand row ("全部" and the
// brands of the list's last answer) and a row of switches (promotion, in stock, best sellers,
// new, outlets), with "确定" handing the list a copy of its parameters with the choices applied.
// It drops from under the list's 50-point bar over a half-dark background. Main thread.
class FilterListCategoryView : public UIView, public PhotoThumbnailDlegate
{
    Q_OBJECT
public:
    static constexpr double kOpenHeight = 698;
    static constexpr double kSlideDuration = 0.3;

    explicit FilterListCategoryView(const QRectF &frame);

    void setDelgegate(FilterListCategoryViewDelegate *delegate) { delegate_ = delegate; }
    // The list's last answer (a PXSearch or a PXCategory) and its parameter dictionary.
    void showMoreFilterTab(const PXModelPtr &answer, const QVariantMap &adictionaryParameter);
    void showfilterListCategoryView();
    void closefilterListCategoryView();

    const QVariantMap &parameters() const { return parameters_; }
    PhotoThumbnailView *brandStrip() const { return brandStrip_; }
    QList<UIButton *> switchButtons() const { return switchButtons_; }
    UIButton *confirmButton() const { return confirmButton_; }
    // Applies the choices to the parameter copy and tells the list.
    void confirm();

    void actionCategoryFilter(int index, int inView) override;
    void touchesEnded(const UITouchSet &touches, UIEvent *event) override;

private:
    void buildContent();

    FilterListCategoryViewDelegate *delegate_ = nullptr;
    QVariantMap parameters_;
    QStringList brandIds_;
    int chosenBrand_ = 0;
    QPointer<UIView> content_;
    QPointer<PhotoThumbnailView> brandStrip_;
    QList<UIButton *> switchButtons_;
    QPointer<UIButton> confirmButton_;
};
