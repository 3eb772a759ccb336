#pragma once

// Between Qt text and the JSON values of the mall's data files and answers.

#include <QString>

#include <boost/json.hpp>

namespace malljson {

inline boost::json::string jstr(const QString &s)
{
    const QByteArray u = s.toUtf8();
    return boost::json::string(boost::json::string_view(u.constData(), size_t(u.size())));
}

// A string as it is, a number in decimal, anything else (absent, null, lists, objects) empty.
inline QString qstr(const boost::json::value *v)
{
    if (!v)
        return {};
    if (v->is_string())
        return QString::fromUtf8(v->as_string().data(), qsizetype(v->as_string().size()));
    if (v->is_int64())
        return QString::number(v->as_int64());
    if (v->is_uint64())
        return QString::number(v->as_uint64());
    if (v->is_double())
        return QString::number(v->as_double());
    return {};
}

} // namespace malljson
