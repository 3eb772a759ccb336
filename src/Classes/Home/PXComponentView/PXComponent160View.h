#pragma once

#include "Classes/Home/PXComponentView/PXComponentView.h"

#include <QColor>
#include <QPointer>
#include <QRectF>

class UIButton;

// Floor of component 160: a 950 x 305 keyword board of five columns and six rows of text
// buttons. Row 0 of each column is its header, on the header colour with white text; rows 1 to 5
// are white with dark text. Button (column c, row r) is tagged 10 * (c + 1) + r; item i of the
// component fills column i from the word list that is the last value of the item.
class PXComponent160View : public PXComponentView
{
    Q_OBJECT
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 6;

    explicit PXComponent160View(const PXJson &componentDict);
    ~PXComponent160View() override;

    // Puts each column's words and links on its buttons.
    void configView() override;

    // Tap on a keyword: routes its link (a button without a word routes nothing), then logs the
    // tap with the floor index.
    void buttonPressed(UIButton *sender);

    static QRectF buttonFrame(int column, int row);
    static int buttonTag(int column, int row) { return 10 * (column + 1) + row; }
    // The header colour: the second "|"-separated part of "page_name" as a hex colour, else
    // light grey.
    static QColor getGuanColorFromComponentDict(const PXJson &componentDict);

    UIView *container() const { return container_; }

protected:
    void buildContent() override;

private:
    QPointer<UIView> container_;
};
