#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// The app's own stored files under its data folder (state file, search and browsing history):
// reading them so a damaged file heals at once, and writing them so a failure is said once.
// Main thread or any thread: the once-per-kind record is guarded.

// The property list at `path` when it holds a value of `type` (a list or a map). A file that is
// there but cannot be read as one is replaced at once by an empty value of that type, written
// owner-only, and an empty value is returned; nullopt when no file is there.
std::optional<QVariant> pxReadStoredPropertyList(const QString &path, QMetaType::Type type);

// Writes `value` as an XML property list, owner-only, replacing the file whole. A failure (a
// read-only or full disk) is logged once per `kind` for a run of failures, as the preferences
// do; a write that succeeds ends the run.
bool pxWriteStoredPropertyList(const char *kind, const QString &path, const QVariant &value);
