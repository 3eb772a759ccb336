#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// A request a web view loads: URL, method, headers and body. A plain value.
class NSURLRequest
{
public:
    NSURLRequest() = default;
    explicit NSURLRequest(const QUrl &url) : url_(url) {}
    static NSURLRequest requestWithURL(const QUrl &url) { return NSURLRequest(url); }

    // A request for an address given as text. In-app links such as "product://pid=1" are no
    // valid QUrl (their host part is not a host name); the text keeps them whole.
    static NSURLRequest requestWithURLString(const QString &text)
    {
        NSURLRequest r{QUrl(text)};
        r.text_ = text;
        return r;
    }

    QUrl URL() const { return url_; }
    void setURL(const QUrl &url)
    {
        url_ = url;
        text_.clear();
    }
    // The address as text: as given to requestWithURLString, else the URL fully encoded.
    QString absoluteString() const { return text_.isEmpty() ? url_.toString(QUrl::FullyEncoded) : text_; }
    // The scheme, also of an address that is no valid QUrl ("pay_result" of "pay_result://x").
    QString scheme() const
    {
        if (text_.isEmpty())
            return url_.scheme();
        const qsizetype colon = text_.indexOf(QLatin1Char(':'));
        return colon > 0 ? text_.left(colon) : QString();
    }
    // The address of the page that started this navigation (its host is the origin of the
    // links the page hands the app); the request's own address for a load the app started.
    QUrl mainDocumentURL() const { return mainDocument_.isEmpty() ? url_ : mainDocument_; }
    void setMainDocumentURL(const QUrl &url) { mainDocument_ = url; }
    QString HTTPMethod() const { return method_; }
    void setHTTPMethod(const QString &m) { method_ = m.toUpper(); }
    QByteArray HTTPBody() const { return body_; }
    void setHTTPBody(const QByteArray &b) { body_ = b; }
    double timeoutInterval() const { return timeout_; }
    void setTimeoutInterval(double seconds) { timeout_ = seconds; }

    // Header names compare without regard to case; setting a header replaces its value.
    QString valueForHTTPHeaderField(const QString &field) const
    {
        for (const auto &h : headers_)
            if (h.first.compare(field, Qt::CaseInsensitive) == 0)
                return h.second;
        return QString();
    }
    void setValueForHTTPHeaderField(const QString &value, const QString &field)
    {
        for (auto &h : headers_)
            if (h.first.compare(field, Qt::CaseInsensitive) == 0) {
                h.second = value;
                return;
            }
        headers_.append({field, value});
    }
    const QList<QPair<QString, QString>> &allHTTPHeaderFields() const { return headers_; }

    friend bool operator==(const NSURLRequest &a, const NSURLRequest &b)
    {
        return a.url_ == b.url_ && a.text_ == b.text_ && a.method_ == b.method_ && a.body_ == b.body_ && a.headers_ == b.headers_;
    }

private:
    QUrl url_;
    QString text_;
    QUrl mainDocument_;
    QString method_ = QStringLiteral("GET");
    QByteArray body_;
    QList<QPair<QString, QString>> headers_;
    double timeout_ = 60;
};
