#pragma once

#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIScrollViewDelegateRef.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class PXCartGroup;
class PXCartProduct;
class PXCartStorage;

// Told about a storage's reloads. Callbacks to a destroyed delegate do nothing.
class PXCartStorageDelegate
{
public:
    virtual ~PXCartStorageDelegate() = default;
    // A reload starts; the info is always {"CartWithoutLoading": true}.
    virtual void cartStorageWillReload(PXCartStorage *storage, const QVariantMap &info) = 0;
    // The content was rebuilt, or a reload failed and the content is unchanged (info empty).
    virtual void cartStorageDidReload(PXCartStorage *storage, const QVariantMap &info) = 0;
    // A reload failed: domain "cart storage raise a error", code 3 (no answer) or 4 (the server
    // answered with a non-zero errorCode; its errorMsg is the storage's lastErrorMessage).
    virtual void cartStorageOpeartionWithError(const QString &domain, int code) = 0;
};

// The cart's in-memory model. The cart is held by the server: every reload asks
// "cart_list_product" and rebuilds the whole content from the answer — the lines, the groups in
// display order (collect and shop groups latest first, the unavailable group last), the total,
// the shop coupons and the groups' checked states.
//
// The class operations make every live storage reload ("cartNeedReload") and refresh the tool
// bar's cart badge; any thread may call them, the work happens on the main queue. Instances
// live on the main thread (the cart screen owns one and is its delegate). An answer older than
// the latest reload started is dropped, so a slow answer never puts back an older cart. A
// reload without an answer, or answered with an error, keeps the content it had.
class PXCartStorage : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kCartNeedReloadNotification = "cartNeedReload";
    static constexpr const char *kPXCartNeedReloadOptionKey = "kPXCartNeedReloadOptionKey";
    static constexpr const char *kCartWithoutLoadingKey = "CartWithoutLoading";
    static constexpr const char *kCartStorageErrorDomain = "cart storage raise a error";
    static constexpr int kCartStorageNoAnswerCode = 3;
    static constexpr int kCartStorageErrorAnswerCode = 4;

    // ---- class operations ----
    static void cartNeedReload();
    // Also writes one debugging line.
    static void cartNeedReloadWithOption(quint64 option);
    static void cartNeedReloadWithoutLoadingAnimation();
    // Asks "cart_product_total" and sets the badge from "product_total" (a whole number from 0
    // up that fits: its text; null: "0"). Error answers, text values, other numbers and no answer
    // leave it.
    static void refreshCartCount();

    // ---- instances ----
    explicit PXCartStorage(QObject *parent = nullptr);
    ~PXCartStorage() override;

    // Reloads from the server (the option has no effect).
    void reloadWithOption(quint64 option = 0);

    const QList<std::shared_ptr<PXCartGroup>> &data() const { return data_; }
    const QList<std::shared_ptr<PXCartProduct>> &products() const { return products_; }
    // The server's total of the checked lines (0 when it is not known).
    float totalPrice() const { return float(totalPriceCents_) / 100.0f; }
    qint64 totalPriceCents() const { return totalPriceCents_; }
    // False when the answer's total is no amount from 0 up, or a checked line could not be read:
    // the bar then shows no total and offers no checkout.
    bool isTotalKnown() const { return isTotalKnown_; }
    const PXJson &headerData() const { return headerData_; }
    const PXJson &footerData() const { return footerData_; }
    bool isShowCartTheme() const { return isShowCartTheme_; }
    void setIsShowCartTheme(bool v) { isShowCartTheme_ = v; }
    PXCartStorageDelegate *delegate() const { return delegate_.get(); }
    void setDelegate(PXCartStorageDelegate *d) { delegate_.set(d); }

    // The checked, readable lines that may be checked, group by group in display order.
    QList<std::shared_ptr<PXCartProduct>> selectedProducts() const;
    // The lines of every group in display order.
    QList<std::shared_ptr<PXCartProduct>> allProducts() const;
    bool hasPresaleProduct() const;

    // Rebuilds the content from one answer, asks for the shop coupons and tells the delegate
    // (what a reload does with its answer).
    void parser(const PXJson &answer);
    // The rebuild alone: lines, groups, subgroups, order and the groups' checked states; sends
    // nothing.
    void rebuild(const PXJson &answer);

    // Reloads started and answers taken (for the cart screen's spinner and for tests).
    quint64 reloadsStarted() const { return latestReload_; }
    // The server's errorMsg of the latest failed reload (empty when no answer came).
    const QString &lastErrorMessage() const { return lastErrorMessage_; }

signals:
    void didReload();

private:
    void reloadAnswered(quint64 reload, const PXJson &answer);
    void reloadFailed(int code, const QString &message);
    // False when the answer holds lines and not one of them can be read.
    static bool cartLinesAreReadable(const PXJson &lines);
    void initCheckStatus();
    void getShopGoupon();

    QList<std::shared_ptr<PXCartGroup>> data_;
    QList<std::shared_ptr<PXCartProduct>> products_;
    qint64 totalPriceCents_ = 0;
    bool isTotalKnown_ = false;
    PXJson headerData_;
    PXJson footerData_;
    bool isShowCartTheme_ = false;
    UIDelegateRef<PXCartStorageDelegate> delegate_;
    quint64 latestReload_ = 0;
    QString lastErrorMessage_;
};
