#pragma once

#include <QString>
#include <QUrl>

// Whether a host prefix typed or chosen by hand (the command line's --api-prefix and its kin,
// the developer panel's entries and fields) may be stored: an http or https URL with a host.
inline bool pxIsHttpHostPrefix(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
