#pragma once

// Property lists: the XML form (<plist version="1.0">) and the old text form
// ("{ key = value; }", "( a, b )", quoted strings, <hex data>).
//
// Values are QVariants of the property-list types: integer (qint64; every integral QVariant is
// accepted on writing), real (double; float accepted), string (QString), bool, date (QDateTime,
// UTC, second precision in XML as the format defines it), data (QByteArray), array (QVariantList;
// QStringList accepted) and dict (QVariantMap).
//
// The old text form only knows strings, data, arrays and dicts. With typed scalars (the default)
// integers, reals, bools and dates are written in the GNUstep notation (<*I12>, <*R0.5>, <*BY>,
// <*BN>, <*D2026-12-12 10:00:00 +0000>) so they read back with their types; without, they are
// written bare (12, 0.5, 1, ...) the way a collection's description prints them, and read back as
// strings. A null (QVariant holding std::nullptr_t, as PXJson::toVariant gives for JSON null)
// is written as the empty text in the old form; the XML form has no null and refuses it.

#include <QByteArray>
#include <QString>
#include <QVariant>

class PXPropertyList
{
public:
    enum class Format { Xml, OpenStep };

    // XML property list text (UTF-8). Unsupported values (invalid QVariant, other types) fail:
    // empty result and *error set.
    static QByteArray toXml(const QVariant& value, QString* error = nullptr);
    static QVariant fromXml(const QByteArray& xml, QString* error = nullptr);

    static QByteArray toOpenStep(const QVariant& value, bool typedScalars = true,
                                 QString* error = nullptr);
    static QVariant fromOpenStep(const QByteArray& text, QString* error = nullptr);

    // Reads either form (XML when the text starts with "<?xml" or "<plist", after whitespace).
    static QVariant parse(const QByteArray& data, QString* error = nullptr);

    // File helpers. writeFile replaces the file atomically (temporary file, fsync, rename);
    // `mode` is applied to the new file; 0 means owner-only (0600).
    static QVariant readFile(const QString& path, QString* error = nullptr);
    static bool writeFile(const QString& path, const QVariant& value, Format format = Format::Xml,
                          QString* error = nullptr, int mode = 0);
};

// Writes `bytes` to `path` atomically: a temporary file in the same folder, fsync, rename over
// the old file, fsync of the folder. On any failure the old file is untouched and the temporary
// file removed. `mode` (0: 0600) is applied before the rename; new folders are owner-only.
bool pxWriteFileAtomically(const QString& path, const QByteArray& bytes, int mode = 0,
                           QString* error = nullptr);
