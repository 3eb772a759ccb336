/*
 * Keeps the preferences as two maps guarded by one mutex: stored values, loaded from and written
 * back to a property-list file, and registered defaults that only answer reads. Values set or
 * registered pass through normalize, and the typed getters all read through objectForKey and
 * convert from the stored forms. Changes only set m_dirty; synchronize, the destructor and the
 * quit hook write the whole stored map through writeLocked, which expects m_mutex already held.
 * reloadFromCurrentRoot replaces the path and both maps, and it is what the constructor and
 * resetStandardUserDefaults run.
 */
#include "platform/foundation/NSUserDefaults.h"

#include "platform/foundation/PXJson.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Brings a value into the stored form (qlonglong, double, QString, bool, QDateTime, QByteArray,
// QVariantList, QVariantMap); false when it is not a property-list type.
bool normalize(const QVariant& in, QVariant& out)
{
    switch (in.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        out = qlonglong(in.toLongLong());
        return true;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Unsigned 64-bit values above the qint64 range stay qulonglong so they are not wrapped;
        // smaller ones, e.g. 42, become qlonglong 42 and compare equal to the same number set as
        // an int.
        if (in.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            out = qulonglong(in.toULongLong());
        else
            out = qlonglong(in.toLongLong());
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        out = in.toDouble();
        return true;
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::QByteArray:
        out = in;
        return true;
    case QMetaType::QDateTime:
        // An invalid date has no stored form, so it is refused rather than stored.
        if (!in.toDateTime().isValid())
            return false;
        // Stored in UTC whatever time zone the caller used.
        out = in.toDateTime().toUTC();
        return true;
    case QMetaType::QStringList:
    // A QStringList becomes a QVariantList of QStrings, which arrayForKey and stringArrayForKey
    // then accept; one element that cannot be normalized, e.g. a QPoint, refuses the whole list.
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const QVariant& e : in.toList()) {
            QVariant n;
            if (!normalize(e, n))
                return false;
            list.append(n);
        }
        out = list;
        return true;
    }
    case QMetaType::QVariantMap: {
        QVariantMap map;
        const QVariantMap m = in.toMap();
        for (auto it = m.begin(); it != m.end(); ++it) {
            QVariant n;
            if (!normalize(it.value(), n))
                return false;
            map.insert(it.key(), n);
        }
        out = map;
        return true;
    }
    default:
        return false;
    }
}

// Bool counts as a number here, so stringForKey describes a bool and integerForKey and
// doubleForKey read it as 0 or 1.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace

NSUserDefaults::NSUserDefaults()
{
    reloadFromCurrentRoot();
}

NSUserDefaults::~NSUserDefaults()
{
    QMutexLocker lock(&m_mutex);
    if (m_dirty)
        writeLocked();
}

NSUserDefaults* NSUserDefaults::standardUserDefaults()
{
    // Built on the first call as a function-local static; the quit hook is connected only if an
    // application object exists at that first call, otherwise changes reach disk only through an
    // explicit synchronize.
    static NSUserDefaults* store = [] {
        auto* s = new NSUserDefaults;  // intentionally lives until exit; saved on quit
        if (auto* app = QCoreApplication::instance()) {
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [s] { s->synchronize(); });
        }
        return s;
    }();
    return store;
}

void NSUserDefaults::reloadFromCurrentRoot()
{
    const QString path = PXPaths::preferencesDirectory() + QStringLiteral("/defaults.plist");
    QVariantMap values;
    // A missing file gives an empty store; a file that is not a dictionary is warned about and
    // also gives an empty store, which the next write replaces.
    if (QFileInfo::exists(path)) {
        QString error;
        const QVariant v = PXPropertyList::readFile(path, &error);
        if (v.typeId() == QMetaType::QVariantMap)
            values = v.toMap();
        else
            qWarning("NSUserDefaults: ignoring unreadable %s (%s)", qPrintable(path), qPrintable(error));
    }
    // The file is read before locking, so other threads wait only for the swap; the store is
    // marked clean because it now matches the file.
    QMutexLocker lock(&m_mutex);
    m_path = path;
    m_values = values;
    m_defaults.clear();
    m_dirty = false;
}

void resetStandardUserDefaults()
{
    NSUserDefaults::standardUserDefaults()->reloadFromCurrentRoot();
}

QVariant NSUserDefaults::objectForKey(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    // A stored value always wins over a registered default, even when its type is not the one a
    // typed getter wants.
    auto it = m_values.constFind(key);
    if (it != m_values.constEnd())
        return *it;
    return m_defaults.value(key);
}

QString NSUserDefaults::stringForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (isNumber(v))
        return pxDescription(v);
    return {};
}

qint64 NSUserDefaults::integerForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    if (v.typeId() == QMetaType::QString)
        return pxIntegerValue(v.toString());
    // Doubles are clamped: NaN gives 0, 1e19 gives the qint64 maximum, -1e19 the minimum, and
    // anything in range truncates toward zero, so 3.9 gives 3 and -3.9 gives -3.
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isnan(d))
            return 0;
        if (d >= 9.2e18)
            return std::numeric_limits<qint64>::max();
        if (d <= -9.2e18)
            return std::numeric_limits<qint64>::min();
        return qint64(d);
    }
    if (isNumber(v))
        return v.toLongLong();
    return 0;
}

double NSUserDefaults::doubleForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    if (v.typeId() == QMetaType::QString)
        return pxDoubleValue(v.toString());
    if (isNumber(v))
        return v.toDouble();
    return 0;
}

float NSUserDefaults::floatForKey(const QString& key) const
{
    return float(doubleForKey(key));
}

bool NSUserDefaults::boolForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    // The text is trimmed first, so " YES " is true; any other text goes to pxBoolValue.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        return pxBoolValue(s);
    }
    if (v.typeId() == QMetaType::Double)
        return v.toDouble() != 0;
    // Both the signed and unsigned readings are checked, and either being non-zero counts as true.
    if (isNumber(v))
        return v.toLongLong() != 0 || v.toULongLong() != 0;
    return false;
}

QVariantList NSUserDefaults::arrayForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

QStringList NSUserDefaults::stringArrayForKey(const QString& key) const
{
    QStringList out;
    // One non-text element empties the whole result, e.g. ["a", 1] gives an empty list rather than
    // ["a"].
    for (const QVariant& e : arrayForKey(key)) {
        if (e.typeId() != QMetaType::QString)
            return {};
        out.append(e.toString());
    }
    return out;
}

QVariantMap NSUserDefaults::dictionaryForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

QByteArray NSUserDefaults::dataForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

QDateTime NSUserDefaults::dateForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
}

bool NSUserDefaults::setObject(const QVariant& value, const QString& key)
{
    // Removal reports success even when the key was absent.
    if (!value.isValid()) {
        removeObjectForKey(key);
        return true;
    }
    QVariant stored;
    if (!normalize(value, stored)) {
        qWarning("NSUserDefaults: refusing a value of type %s for key %s (not a property-list type)",
                 value.typeName() ? value.typeName() : "?", qPrintable(key));
        return false;
    }
    QMutexLocker lock(&m_mutex);
    auto it = m_values.find(key);
    // Compared in stored form, so setInteger(5) over a stored 5 leaves m_dirty unchanged and
    // synchronize has nothing new to write.
    if (it != m_values.end() && it.value() == stored)
        return true;   // the same value again changes nothing to write
    m_values.insert(key, stored);
    m_dirty = true;
    return true;
}

void NSUserDefaults::setInteger(qint64 value, const QString& key) { setObject(QVariant(qlonglong(value)), key); }
void NSUserDefaults::setDouble(double value, const QString& key) { setObject(QVariant(value), key); }
// The float widens to double, so 0.1f is stored as 0.100000001490116..., not 0.1.
void NSUserDefaults::setFloat(float value, const QString& key) { setObject(QVariant(double(value)), key); }
void NSUserDefaults::setBool(bool value, const QString& key) { setObject(QVariant(value), key); }

void NSUserDefaults::removeObjectForKey(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    // Only a removal that found the key marks the store dirty.
    if (m_values.remove(key))
        m_dirty = true;
}

void NSUserDefaults::registerDefaults(const QVariantMap& defaults)
{
    QVariantMap normalized;
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        QVariant n;
        // Values that cannot be normalized are dropped silently, unlike setObject which warns.
        if (normalize(it.value(), n))
            normalized.insert(it.key(), n);
    }
    QMutexLocker lock(&m_mutex);
    // Merges: a later registration overwrites earlier defaults for the same key and keeps the
    // rest.
    m_defaults.insert(normalized);
}

QVariantMap NSUserDefaults::dictionaryRepresentation() const
{
    QMutexLocker lock(&m_mutex);
    // Defaults go in first and stored values are inserted over them, the same precedence as
    // objectForKey.
    QVariantMap out = m_defaults;
    out.insert(m_values);
    return out;
}

bool NSUserDefaults::writeLocked()
{
    QString error;
    // Writes only m_values, never the defaults, with file mode 0600.
    if (!PXPropertyList::writeFile(m_path, m_values, PXPropertyList::Format::Xml, &error, 0600)) {
        qWarning("NSUserDefaults: cannot write %s (%s)", qPrintable(m_path), qPrintable(error));
        // m_dirty stays set, so the next synchronize or the destructor tries again.
        return false;
    }
    m_dirty = false;
    return true;
}

bool NSUserDefaults::synchronize()
{
    QMutexLocker lock(&m_mutex);
    // A store without changes since its last write is on disk already: the launch asks for
    // several writes of values that are mostly the same as last time, each a synced file.
    if (!m_dirty && QFileInfo::exists(m_path))
        return true;
    // A clean store whose file is missing is still written, so a fresh store creates its file here
    // even when empty.
    return writeLocked();
}

QString NSUserDefaults::filePath() const
{
    QMutexLocker lock(&m_mutex);
    return m_path;
}
