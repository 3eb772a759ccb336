#pragma once

#include "Classes/Home/Component87Info.h"
#include "PXDevLib/PXUILib/PXImageView/PXImageView.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <QPointer>

#include <memory>

// One tile of the flash-kill grid: picture, name, flash-kill price and struck list price of a
// flash-kill product, a corner badge and, for ended or sold-out products, a dark veil. Filling
// the tile decides from the product's sale section, deadline and stock, and from the server
// time the page hands it, whether a tap opens the product (isChoose). Made by
// KillListViewController for each grid build; main thread.
class ListKillView : public UIView
{
    Q_OBJECT
public:
    static constexpr double kWidth = 293;
    static constexpr double kHeight = 255;
    static constexpr double kPictureHeight = 150;
    static constexpr int kVeilTag = 105501;
    static constexpr int kBadgeTag = 105502;

    // What the state rules make of a product at a moment.
    struct State {
        bool veil = false;
        QString badge;  // bundle picture name, "" for none
        bool isChoose = true;
    };
    // sectionType "1" = a running sale ending at advanceDate, else a coming sale starting then;
    // stockStatus 0 sold out, 1 in stock, other values few left; now in seconds since 1970.
    static State stateFor(const QString &sectionType, const QString &advanceDate, const QString &stockStatus, qint64 now);

    explicit ListKillView(const QRectF &frame = QRectF(0, 0, kWidth, kHeight));

    // The server clock in seconds when the tile is made; 0 = none, the device clock decides.
    void setServertime(qint64 seconds) { servertime_ = seconds; }
    qint64 servertime() const { return servertime_; }

    // Fills the tile and applies the state rules; an absent product or one without product id
    // changes nothing.
    void updateProductView(const std::shared_ptr<NewKillElement> &product);

    bool isChoose() const { return isChoose_; }
    const std::shared_ptr<NewKillElement> &killProduct() const { return killProduct_; }
    PXImageView *imageview() const { return imageview_; }
    UILabel *labelname() const { return labelname_; }
    UILabel *labelprice() const { return labelprice_; }
    UILabel *labelorganleprice() const { return labelorganleprice_; }
    UIView *lineimageview() const { return lineimageview_; }

private:
    void drawLeftview(const std::shared_ptr<NewKillElement> &product);

    bool isChoose_ = true;
    std::shared_ptr<NewKillElement> killProduct_;
    QPointer<PXImageView> imageview_;
    QPointer<UILabel> labelname_;
    QPointer<UILabel> labelprice_;
    QPointer<UILabel> labelorganleprice_;
    QPointer<UIView> lineimageview_;
    qint64 servertime_ = 0;
};
