#pragma once

#include "PXEngine/Model/PXModel.h"
#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIViewController.h"

#include <QVariantMap>

#include <memory>

class PXShopService;

// The short-lived screen the router pushes for a "shop://" link that does not say how the shop
// is shown: it asks the shop service for the shop's show type ("get_mixshop_show_type", type
// "2") under a loading toast, then leaves and routes the same link with "&show_type_sp=" and
// the type, which opens the web shop page (0) or the native one (anything else, also the empty
// type after an error). A resolved shop is recorded in the shop browsing history through its
// own "shop_main" request (addShopLog), which completes without the screen.
//
// A missing shop id sends nothing: the screen then closes with a warning instead of waiting.
// Owns its service; main thread only.
class ShowShopTypeViewController : public UIViewController
{
    Q_OBJECT
    Q_PROPERTY(QString shopId READ shopId WRITE setShopId)
public:
    static constexpr double kCloseDelaySeconds = 0.5;
    static constexpr double kWarningSeconds = 2.5;
    static inline const QString kLoadingText = QStringLiteral("加载中...");
    static inline const QString kNoShopText = QStringLiteral("店铺信息有误");
    static inline const QString kShowType = QStringLiteral("2");

    ShowShopTypeViewController();
    ~ShowShopTypeViewController() override;

    const QString &shopId() const { return shopId_; }
    void setShopId(const QString &shopId) { shopId_ = shopId; }

    void shoptype(const QString &type, const QString &shopId);
    void LoadDatetype(const PXModelPtr &model);
    void closeView(const QString &link);

    // Loads the shop's home data and records the shop in the shop browsing history.
    static void addShopLog(const QString &shopId);
    // The link that opens the shop with the given show type ("" after an error).
    static QString shopLink(const QString &shopId, const QString &showType);
    // The show type of an answer as decimal text: a number or the digits of a text; anything
    // else is 0.
    static QString showTypeText(const PXJson &answer);
    // The history entry of a shop_main answer's "shop_info" (absent: an empty one).
    static QVariantMap shopHistoryEntry(const PXJson &shopInfo);
    // Records a shop_main answer dictionary: nothing for an absent one or a non-zero errorCode.
    static bool recordShopAnswer(const PXJson &answer);

protected:
    void viewDidLoad() override;

private:
    QString shopId_;
    std::shared_ptr<PXShopService> shopservice_;
};
