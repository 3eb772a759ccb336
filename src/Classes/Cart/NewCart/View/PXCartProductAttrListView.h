#pragma once

#include "Classes/Cart/NewCart/View/PXCartProductAttrListThumbView.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class CALayer;

// One attribute of the bottom attribute panel: a 40-point header with the chosen value (or
// the attribute's name after a choice) and an arrow; a tap on the header unfolds the value
// chips. Expanding or folding sends kPXAttrListExpandEvent; a chip choice sends
// kPXAttrThumbClickEvent with attrKey holding the value. Main thread only.
class PXCartProductAttrListView : public UIControl
{
    Q_OBJECT
public:
    static constexpr unsigned kPXAttrListExpandEvent = 1u << 20;
    static constexpr double kHeaderHeight = 40;

    PXCartProductAttrListView(const QRectF &frame, const QStringList &attrs, const QString &title, const QString &defaultAttr);

    // Lays the chips of `attrs` out in rows; the chosen value and the header stay.
    void reloadWithAttrs(const QStringList &attrs);
    void expandClicked();
    void thumbClicked(PXCartProductAttrListThumbView *chip);

    bool isExpanding() const { return isExpanding_; }
    bool isThumbClicked() const { return isThumbClicked_; }
    void setIsThumbClicked(bool v) { isThumbClicked_ = v; }
    const QString &attrKey() const { return attrKey_; }
    const QStringList &attrs() const { return attrs_; }
    const QString &attrTitle() const { return attrTitle_; }
    UILabel *title() const { return title_.data(); }
    UIView *thumbsPanel() const { return thumbsPanel_.data(); }
    QList<PXCartProductAttrListThumbView *> thumbsContainer() const;

private:
    QPointer<UILabel> title_;
    CALayer *expandSepeaterLine_ = nullptr;
    QPointer<UIImageView> expand_;
    QPointer<UIView> thumbsPanel_;
    bool isExpanding_ = false;
    bool isThumbClicked_ = false;
    QString attrKey_;
    QStringList attrs_;
    QString attrTitle_;
    QList<QPointer<PXCartProductAttrListThumbView>> thumbsContainer_;
};
