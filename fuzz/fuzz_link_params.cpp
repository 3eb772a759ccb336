// The readers of in-app links and their parameters: the router's normalisation and acting-link
// test, the parameter readers of links, URLs, form bodies and payment results, and the scheme
// readers web pages' navigations go through. The first line of the input is the key, the rest
// the link.
#include "Classes/Main/PXLinkRouter.h"
#include "Classes/Main/PXUIUtils.h"
#include "PXDevLib/PXFuncLib/PXFunction/PXFunction.h"
#include "PXFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pxFuzzStart();
    const QByteArray bytes = pxFuzzBytes(data, size);
    const qsizetype split = bytes.indexOf('\n');
    const QString key = split < 0 ? QStringLiteral("pid") : QString::fromUtf8(bytes.left(split));
    const QString link = QString::fromUtf8(split < 0 ? bytes : bytes.mid(split + 1));

    const QString normalized = PXLinkRouter::normalizedLink(link);
    PXLinkRouter::isActingLink(normalized);
    PXLinkRouter::isActingLink(link);
    for (const QString &text : {link, normalized}) {
        PXUIUtils::getProperty(key, text);
        PXFunction::getProperty(key, text);
        PXFunction::valueForKey(key, text);
        PXFunction::getQueryValueForKey(key, QUrl(text));
        PXFunction::valueForKeyForAlipay(key, text);
        PXFunction::valueForKeyOfRequestBody(key, text);
        PXFunction::URLDecodedString(text);
        PXFunction::URLEncodedString(text);
        PXFunction::shouldLoadRequestWithUrl(text);
        PXFunction::getExactStringFromUrlString(text);
        PXFunction::getExactSchemeFromUrlString(text);
        PXFunction::getSelfDefinedProtocolFromUrlString(text);
        PXUIUtils::getElement(0, text);
    }
    return 0;
}
