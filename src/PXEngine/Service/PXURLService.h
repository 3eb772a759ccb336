#pragma once

#include "PXEngine/Service/PXService.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// Keys of a URL-runner service's parameters.
inline const QString kPXURLServiceUrl = QStringLiteral("PXURLSERVICE_URL");                  // text, required
inline const QString kPXURLServiceMethod = QStringLiteral("PXURLSERVICE_METHOD");            // "GET" (default) or "POST"
inline const QString kPXURLServiceParameters = QStringLiteral("PXURLSERVICE_PARAMETERS");    // map of text to text
inline const QString kPXURLServiceFileArray = QStringLiteral("PXURLSERVICE_FILEARRAY");      // list of file maps
// Keys of a file map.
inline const QString kPXURLServiceFileKeyName = QStringLiteral("PXURLSERVICE_FILE_KEYNAME");
inline const QString kPXURLServiceFileFileName = QStringLiteral("PXURLSERVICE_FILE_FILENAME");
inline const QString kPXURLServiceFileContentType = QStringLiteral("PXURLSERVICE_FILE_CONTENTTYPE");
inline const QString kPXURLServiceFileFileData = QStringLiteral("PXURLSERVICE_FILE_FILEDATA");
// The result's one key: the parsed JSON answer (a PXJson).
inline const QString kPXURLServiceResult = QStringLiteral("PXURLSERVICE_RESULT");

// The message of a request that got no answer.
inline const QString kPXURLServiceNetworkFailure = QStringLiteral("你的网络有问题");
// Every runner request gives up after this long.
inline constexpr int kPXURLServiceTimeoutMs = 10000;

// The URL runner: the handlers of the newer service layer that perform one HTTP request,
// described entirely by the service's parameters, and put the JSON answer into its result.
// Types "PXURLService.sendRequest:" (GET or form POST) and
// "PXURLService.sendMultiPartFormRequest:" (multipart POST with files).
//
// Both block the thread that runs the service until the answer or the 10 s time-out; the
// exchange itself goes through the shared HTTP client on the main thread. A service run on the
// main thread (a synchronous start there) fails at once instead: the main thread never waits
// on the network. A request without an answer, or with one that is not JSON, fails the
// service with "你的网络有问题"; HTTP status codes are not looked at.
class PXURLService
{
public:
    static void sendRequest(const PXServicePtr &service);
    static void sendMultiPartFormRequest(const PXServicePtr &service);

    // "key=value&key=value" in the map's key order, each value percent-encoded by the shared
    // parameter builder; "" for no parameters.
    static QString assembleRequestParametersWithDict(const QVariantMap &parameters);
    // The GET address: the parameter text after "?" (always added to a URL without a query,
    // also when there are no parameters); a URL that has a query already gets "&" instead.
    static QString getUrl(const QString &url, const QString &parameterText);
    // The multipart body with the given boundary: every parameter, then every file, then the
    // closing delimiter.
    static QByteArray multipartBody(const QVariantMap &parameters, const QVariantList &files, const QByteArray &boundary);
};
