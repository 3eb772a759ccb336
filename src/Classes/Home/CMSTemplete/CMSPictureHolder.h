#pragma once

#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIImage.h"

#include <QString>

// What the template button and picture keep alike: the picture shown, the address last loaded,
// the loading switches, the template's free text, the component dictionary they were made from
// and the link reported on a tap.
class CMSPictureHolder
{
public:
    virtual ~CMSPictureHolder() = default;

    UIImage photo() const { return photo_; }
    void setPhoto(const UIImage &i) { photo_ = i; }
    // The address last given to startLoading, spaces and line breaks removed.
    QString url() const { return url_; }
    bool bUseUrlCache() const { return bUseUrlCache_; }
    void setBUseUrlCache(bool b) { bUseUrlCache_ = b; }
    bool bRoundRect() const { return bRoundRect_; }
    void setBRoundRect(bool b) { bRoundRect_ = b; }
    bool bShowSpinner() const { return bShowSpinner_; }
    void setBShowSpinner(bool b) { bShowSpinner_ = b; }
    QString tagString() const { return tagString_; }
    void setTagString(const QString &s) { tagString_ = s; }
    PXJson compoDic() const { return compoDic_; }
    void setCompoDic(const PXJson &d) { compoDic_ = d; }
    QString linkURL() const { return linkURL_; }
    void setLinkURL(const QString &s) { linkURL_ = s; }
    // Whether loaded pictures are scaled down on small screens (on by default; the MIX views
    // load them as they are).
    bool relyOnDevice() const { return relyOnDevice_; }
    void setRelyOnDevice(bool r) { relyOnDevice_ = r; }

protected:
    // Keeps the address without spaces and line breaks; returns it.
    const QString &keepCleanedUrl(const QString &url)
    {
        url_ = url;
        url_.remove(QLatin1Char('\n')).remove(QLatin1Char('\r')).remove(QLatin1Char(' '));
        return url_;
    }

    UIImage photo_;

private:
    QString url_;
    bool bUseUrlCache_ = false;
    bool bRoundRect_ = false;
    bool bShowSpinner_ = false;
    QString tagString_;
    PXJson compoDic_;
    QString linkURL_;
    bool relyOnDevice_ = true;
};
