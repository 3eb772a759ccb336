#pragma once

#include "platform/uikit/UIButton.h"

// A button whose title may carry a sort arrow ("↑", "↓" or "⇅"): the character is taken out
// of the title and a matching arrow picture is shown right of the title instead.
// arrowType: 0 no arrow, 1 down, 2 up, 3 both.
class PXArrowButton : public UIButton
{
    Q_OBJECT
public:
    explicit PXArrowButton(const QRectF &frame = QRectF());
    void setTitle(const QString &title, unsigned state = UIControlStateNormal);
    void setHighlighted(bool h) override;
    void resetImage();
    void resetImagesWithType(int type, bool highlighted);
    int arrowType() const { return arrowType_; }
    void setArrowType(int t) { arrowType_ = t; }
    // The arrow picture name for a type and highlight (empty for type 0).
    static QString arrowImageName(int type, bool highlighted);

private:
    int arrowType_ = 0;
};
