#pragma once

#include "Classes/Ruzuzurroveriv/Bang/OldRankCellSupport.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewCell.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QPointer>

#include <memory>

class BangTopListItem;

// A ranking row of the earlier layout (282 x 100): the picture, fetched by the cell itself
// through the app's HTTP client (10 s, "Connection: Keep-Alive") under a spinner, the name and
// either "共有%@次五星评分" (the five-star ranking "List5s", any case) or "￥%@". The request is
// cancelled when the cell goes; a failed load leaves the spinner turning. Nothing in the app
// makes it; main thread.
class UITableViewCellProductInfoTop : public UITableViewCell
{
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 10000;

    UITableViewCellProductInfoTop(UITableViewCellStyle style, const QString &reuseIdentifier);
    ~UITableViewCellProductInfoTop() override;

    void setPxTopListItem(const std::shared_ptr<BangTopListItem> &item) { pxTopListItem_ = item; }
    const std::shared_ptr<BangTopListItem> &pxTopListItem() const { return pxTopListItem_; }
    void setTopType(const QString &type) { topType_ = type; }

    // Puts the spinner on the picture (as the cell's layout file did when loaded).
    void awakeFromNib();
    // Fills the texts and fetches the picture; without a record only removes the spinner.
    void shouldGetProductImage();
    void requestImage(const QString &url);
    void updateView(const UIImage &image);

    UIImageView *imageViewProduct() const { return imageViewProduct_; }
    UILabel *lableName() const { return lableName_; }
    UILabel *lablePrice() const { return lablePrice_; }
    UIActivityIndicatorView *activityIndicatorView() const { return activityIndicatorView_; }
    // The picture request on its way (null when none).
    QNetworkReply *urlConnection() const { return urlConnection_; }

private:
    void connectionDidFinish(bool ok, const QByteArray &body);

    QPointer<UIImageView> imageViewProduct_;
    QPointer<UILabel> lableName_;
    QPointer<UILabel> lablePrice_;
    QPointer<UIActivityIndicatorView> activityIndicatorView_;
    std::shared_ptr<BangTopListItem> pxTopListItem_;
    QString topType_;
    quint64 imageLoad_ = 0;   // the newest picture load; older ones are dropped
    QPointer<QNetworkReply> urlConnection_;
};
