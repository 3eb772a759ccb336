// The body decoder of answers sent with a gzip or deflate content encoding.
#include "PXEngine/OldService/PXService/PXHTTPClient.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray out;
    PXHTTPClient::decodeContent(QByteArrayLiteral("gzip"), body, &out);
    PXHTTPClient::decodeContent(QByteArrayLiteral("deflate"), body, &out);
    return 0;
}
