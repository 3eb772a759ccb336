#pragma once

#include "Classes/ProductPage/ProductLabelPicture.h"
#include "Classes/ProductPage/ProductPictureButton.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QString>

// A button of the product page that shows a title over a plain background picture: the buy
// area's add-to-cart and buy-now buttons (in the area and in the header) and the tool bar's two
// vertical tabs. It draws the title itself, where and as a button's title label shows it: the
// title and colour of the state (picked per state as every control picks them; white when no
// colour is set), one line truncated in the middle or as many lines as it has, left aligned in
// a box as wide as its widest line, centred in the bounds, drawn as that label draws it
// (ProductLabelPicture), so it looks exactly like a button with a title label and needs no
// label view. The background picture and the picture rules are those of ProductPictureButton;
// a title button has no picture of its own. Made by the body and the tool bar; main thread only.
class ProductTitleButton : public ProductPictureButton
{
    Q_OBJECT
public:
    static constexpr double kDefaultFontSize = 15;

    explicit ProductTitleButton(const QRectF &frame = QRectF());

    void setTitle(const QString &title, unsigned state = UIControlStateNormal);
    QString titleForState(unsigned state) const;
    QString currentTitle() const { return titleForState(state()); }
    void setTitleColor(const QColor &color, unsigned state = UIControlStateNormal);
    QColor titleColorForState(unsigned state) const;
    void setTitleFont(const QFont &font);
    QFont titleFont() const { return font_; }
    // 1: one line, truncated in the middle when too wide; 0: every line of the title.
    void setNumberOfLines(int lines);
    int numberOfLines() const { return lines_; }
    // The box the current title is laid out in (empty without a title), in the bounds.
    QRectF titleRect() const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void paintContent(QPainter *painter) override;

private:
    QSizeF titleSize(const QString &title) const;

    QMap<unsigned, QString> titles_;
    QMap<unsigned, QColor> titleColors_;
    QFont font_;
    int lines_ = 1;
    ProductLabelPicture picture_;
};
