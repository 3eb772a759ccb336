/*
 * Keeps one archived value per key in the platform secret store. The archive is a version tag
 * followed by the QVariant as QDataStream writes it. save, load and deleteItem all take their
 * service and account from getKeychainQuery, so the three reach the same item. save deletes before
 * writing, so an existing item is replaced. load accepts the bytes only when both the tag and the
 * stream status check out.
 */
#include "PXEngine/Common/CHKeyChain.h"

#include "platform/foundation/PXKeychain.h"
#include "platform/foundation/PXLog.h"

#include <QDataStream>
#include <QIODevice>

namespace {

// The archive format: a version tag, then the QVariant as QDataStream writes it.
constexpr quint32 kKeychainArchiveTag = 0x43484b31;   // "CHK1"

QByteArray keychainArchive(const QVariant &data)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version is pinned, and load sets the same one. If either side changes alone,
    // earlier items may no longer read back.
    out.setVersion(QDataStream::Qt_6_0);
    out << kKeychainArchiveTag << data;
    return bytes;
}

}  // namespace

QVariantMap CHKeyChain::getKeychainQuery(const QString &key)
{
    return QVariantMap{{QStringLiteral("class"), QStringLiteral("genericPassword")},
                       {QStringLiteral("service"), key},
                       {QStringLiteral("account"), key},
                       {QStringLiteral("accessible"), QStringLiteral("afterFirstUnlock")}};
}

bool CHKeyChain::save(const QString &key, const QVariant &data)
{
    const QVariantMap query = getKeychainQuery(key);
    const QString service = query.value(QStringLiteral("service")).toString();
    const QString account = query.value(QStringLiteral("account")).toString();
    // The delete result is ignored, so saving a key that has no item yet proceeds to the write.
    PXKeychain::backend()->deleteSecret(service, account);
    return PXKeychain::setSecret(keychainArchive(data), service, account);
}

QVariant CHKeyChain::load(const QString &key)
{
    const QVariantMap query = getKeychainQuery(key);
    const auto bytes = PXKeychain::secret(query.value(QStringLiteral("service")).toString(),
                                          query.value(QStringLiteral("account")).toString());
    // No stored item, or no answer from the store, gives an invalid QVariant.
    if (!bytes)
        return {};
    QDataStream in(*bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 tag = 0;
    QVariant value;
    in >> tag >> value;
    // A too-short item leaves the stream in a read-past-end state, and foreign bytes fail the tag
    // check. Either way, load returns an invalid value instead of a half-read one.
    if (tag != kKeychainArchiveTag || in.status() != QDataStream::Ok) {
        PXLOG(QStringLiteral("Unarchive of %1 failed: unreadable item data").arg(key));
        return {};
    }
    return value;
}

void CHKeyChain::deleteItem(const QString &key)
{
    const QVariantMap query = getKeychainQuery(key);
    // Nothing is returned, so removing a key that has no item looks the same as removing one that
    // does.
    PXKeychain::backend()->deleteSecret(query.value(QStringLiteral("service")).toString(),
                                        query.value(QStringLiteral("account")).toString());
}
