#pragma once

#include "PXEngine/OldService/PXShakeService/PXShakeModel.h"
#include "PXEngine/OldService/PXService/PXOldService.h"

#include <QPointer>

#include <array>

// Told the answers of a shake campaign, each as the answer's dictionary (an empty one when a
// request failed before the mall answered). Every operation is optional.
class PXShakeServiceDelegate
{
public:
    virtual ~PXShakeServiceDelegate() = default;
    virtual void gotShakeConfig(const PXJson &dic) { (void)dic; }
    virtual void gotShakeResult(const PXJson &dic) { (void)dic; }
    virtual void gotBindGiftResult(const PXJson &dic) { (void)dic; }
};

// The requests of a shake-to-win campaign: its settings ("waggle_get_config"), one draw
// ("waggle_draw") and the binding of a won coupon with a captcha ("waggle_bind_coupon"). Answers
// are not turned into models: each answer's dictionary goes to the delegate operation of its
// kind, errors included (the error answer's dictionary, or an empty one after a transport
// failure).
//
// Only the answer to the latest request of each kind is told: a new request of a kind cancels
// the one of that kind still under way, so neither a time-stamp resend (which signs the URL
// anew) nor two requests made within one second (whose URLs are the same) can let an older
// answer through. Each kind has its own channel, so a draw never cancels a settings request.
// Nothing in the application calls it. Requests and answers on the main thread.
class PXShakeService : public PXOldService
{
public:
    enum Kind { ConfigKind = 0, DrawKind = 1, BindKind = 2 };
    static constexpr int kKindCount = 3;
    // The picture size a draw asks for its prize.
    static inline const QString kShakeImageSize = QStringLiteral("h");

    // `subDelegate` is not owned and is told only while `lifetime` lives (its own object when
    // it is a QObject). Create with std::make_shared.
    PXShakeService(PXShakeServiceDelegate *subDelegate, QObject *lifetime);
    ~PXShakeService() override;

    PXShakeServiceDelegate *subDelegate() const { return m_lifetime ? m_subDelegate : nullptr; }

    void getShakeConfig();
    void shakeRequest();
    void bindGift(const QString &applyId, const QString &andCaptcha);

    // The signed URLs the requests send: "waggle_get_config" without parameters,
    // "waggle_draw" with "&img_size=h", "waggle_bind_coupon" with "&apply_id=&captcha=".
    QString urlForShakeConfig();
    QString urlForShakeRequest();
    QString urlForBindGift(const QString &applyId, const QString &andCaptcha);

    // The request URLs of the latest request of each kind (null before the first).
    const QString &lastShakeConfigUrl() const { return m_lastUrls[ConfigKind]; }
    const QString &lastShakeRequestUrl() const { return m_lastUrls[DrawKind]; }
    const QString &lastBindGiftUrl() const { return m_lastUrls[BindKind]; }

    // Tells the delegate the answer of the latest request of `kind`.
    void gotOriginData(int kind, const PXModelPtr &model);

    // Cancels the requests under way of every kind; no answer follows for them.
    void cancelShakeRequests();

private:
    struct ShakeRequest {
        QString action;
        QString params;
    };
    static ShakeRequest configRequest();
    static ShakeRequest drawRequest();
    static ShakeRequest bindRequest(const QString &applyId, const QString &captcha);
    void sendKind(int kind, const ShakeRequest &request);

    PXShakeServiceDelegate *m_subDelegate = nullptr;
    QPointer<QObject> m_lifetime;
    std::array<QString, kKindCount> m_lastUrls;
    std::array<std::shared_ptr<PXOldService>, kKindCount> m_channels;
};

using PXShakeServicePtr = std::shared_ptr<PXShakeService>;
