#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

class PXSpinningReloadButton;
class UIImageView;

// Fetches the pictures of the image captchas the account screens show (the server's
// "captcha_url"). Only http(s) addresses are fetched: a server text never names a local file.
// The bytes arrive through the shared HTTP client, are decoded on the global pool and handed
// back on the main thread, only for the newest load of this loader and only while it lives; a
// picture that cannot be fetched or decoded arrives as a null image (the screen then shows its
// "NeedRefresh.png").
//
// A screen owns one loader (a child QObject) per captcha row. Main thread only.
class PXCaptchaLoader : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const QImage &image)>;

    explicit PXCaptchaLoader(QObject *parent = nullptr) : QObject(parent) {}

    // Starts a load; a load still under way is superseded (its picture is dropped).
    void load(const QString &url, Done done);
    // The part of a load after the bytes have arrived: decoded on the global pool, `done` on the
    // main thread if this is still the newest load. Also supersedes a load under way.
    void decode(const QByteArray &bytes, Done done);
    // The load every captcha row makes: the reload button spins while a web address loads,
    // then `picture` shows the image ("NeedRefresh.png" when there is none) and the spinning
    // stops. Both views must outlive this loader (they belong to its owner).
    void loadInto(const QString &url, UIImageView *picture, PXSpinningReloadButton *reload);
    // Drops the load under way, if any.
    void cancel() { ++generation_; }
    bool isLoading() const { return loading_; }

    static bool isWebAddress(const QString &url);

private:
    void decodeGeneration(quint64 generation, const QByteArray &bytes, Done done);

    quint64 generation_ = 0;
    bool loading_ = false;
};
