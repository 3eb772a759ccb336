#pragma once

// The readable debugging form of an API answer ("result_format=3" in the request): the JSON
// answer as an HTML page, indented one member per line in the answer's own key order, under
// the action's name. Developers open it in a browser (the client's developer panel does).

#include <QByteArray>
#include <QString>

struct MallHttpResponse;

namespace mallreadable {

// True when the request asks for the readable form.
bool wantsReadableAnswer(const QString &resultFormat);

// The JSON text indented by four spaces per level (unreadable JSON: the text as it is).
QString indentedJson(const QByteArray &json);

// `answer` (a JSON answer) turned into its readable page; the status stays.
MallHttpResponse readableAnswer(const MallHttpResponse &answer, const QString &action);

} // namespace mallreadable
