#pragma once

#include "Classes/Cart/NewCart/View/PXCartProductAttrCombinationView.h"
#include "Classes/Cart/NewCart/View/PXCartProductAttrListView.h"
#include "Classes/Cart/NewCart/View/PXProductAttrCombinationIdentifier.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIScrollView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

class PXCartProduct;

// The bottom attribute panel of a cart line: one collapsible list per attribute (the last
// attribute on top as the main list, chosen first), and one row per chosen variant. Every
// complete choice adds a row; "确定" puts the new variants into the cart and, when the line's
// own variant row was removed, then removes the line, so a failed append leaves the cart as it
// was. It reads the get_color_size answer it asks for itself.
//
// `show` opens it over the key window on a dimmer; main thread only.
class PXCartProductAttrView : public UIControl
{
    Q_OBJECT
public:
    static constexpr double kPanelHeight = 400;
    static constexpr double kCloseSide = 55;
    static constexpr double kBottomBarHeight = 60;
    static constexpr double kOrderHintSeconds = 1;

    PXCartProductAttrView(const QRectF &frame, const QString &productId, const PXProductAttrCombinationIdentifier &defaultCombination,
                          PXCartProduct *product);
    ~PXCartProductAttrView() override;

    // Opens the panel for a cart line, sliding in over a dimmer on the key window.
    static PXCartProductAttrView *show(PXCartProduct *line);
    // The identifier of a line's present variant: its catalogue's attribute values in order.
    static PXProductAttrCombinationIdentifier defaultCombinationOf(PXCartProduct *line);

    void show();
    void dismiss();
    // Dismisses every attribute panel of the window (a tap on the dimmer).
    static void productAttrBackgroundClicked(UIView *window);
    void submit();
    // Asks get_color_size again; the answer rebuilds the panel.
    void reloadData();
    // The answer of get_color_size (nothing for a missing or failed one).
    void colorSizeAnswered(const PXJson &answer);
    void productAttrListThumbClicked(PXCartProductAttrListView *list);

    // The first variant entry whose identifier equals `identifier`, or an absent value.
    PXJson combinationProductWithIdentifier(const PXProductAttrCombinationIdentifier &identifier) const;
    QList<PXCartProductAttrCombinationView *> combinationViews() const;
    QList<PXCartProductAttrListView *> attrListViews() const;
    QList<UIView *> viewComponents() const;
    PXCartProductAttrListView *mainAttrListView() const { return mainAttrListView_.data(); }
    UIScrollView *content() const { return content_.data(); }
    UIView *attrBackground() const { return attrBackground_.data(); }
    const PXProductAttrCombinationIdentifier &defaultCombination() const { return defaultCombination_; }
    bool isSubmitting() const { return submitting_; }

private:
    void configDefaultViews();
    void configAttrList();
    void addComponent(UIView *view);
    void removeComponent(UIView *view);
    void relayout();
    void addCombinationRow(const PXJson &entry, const PXProductAttrCombinationIdentifier &identifier);
    void finishSubmit(bool removed);

    QPointer<UIScrollView> content_;
    QString productId_;
    QPointer<QObject> product_;
    QString productItemId_;
    QPointer<UIView> attrBackground_;
    QList<QPointer<UIView>> viewComponents_;
    QStringList attrListTitleData_;
    QList<QStringList> attrListData_;
    QHash<QString, QStringList> attrCombinesData_;
    struct Combination {
        PXJson entry;
        PXProductAttrCombinationIdentifier identifier;
    };
    QList<Combination> combinationProducts_;
    PXProductAttrCombinationIdentifier defaultCombination_;
    QPointer<PXCartProductAttrListView> mainAttrListView_;
    quint64 reloadNumber_ = 0;
    bool submitting_ = false;
};
