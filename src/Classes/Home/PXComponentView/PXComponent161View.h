#pragma once

#include "Classes/Home/PXComponentView/PXComponentView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIScrollView.h"

#include <QPointer>

class UIButton;

// Floor of component 161: a 950 x 60 headline strip. A loudspeaker icon at x = 15 is followed,
// 20 points to its right, by a horizontally scrolling row (tag 10) of text links "·    <word>",
// each as wide as its text plus 80 points; a grey line runs along the top.
class PXComponent161View : public PXComponentView
{
    Q_OBJECT
public:
    static constexpr int kStripTag = 10;

    explicit PXComponent161View(const PXJson &componentDict);
    ~PXComponent161View() override;

    // Removes every link of the strip and makes them again from the items.
    void configView() override;

    // Tap on a link: routes it, then logs the tap with the floor index.
    void buttonPressed(UIButton *sender);

    UIScrollView *strip() const { return strip_; }
    UIImageView *iconView() const { return icon_; }

    // The title of a link button.
    static QString titleForWord(const QString &word);

protected:
    void buildContent() override;

private:
    void buildButtons();

    QPointer<UIImageView> icon_;
    QPointer<UIScrollView> strip_;
};
