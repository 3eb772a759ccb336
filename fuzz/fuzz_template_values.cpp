// The template engine's value grammar ("local.", "cms.", "plugin." values, dotted paths) resolved
// against a sample page's data, and its readers of rectangles, colours, fonts, alignments, insets
// and link heads, all on the input text.
#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "PXFuzzSupport.h"

#include <QFile>

namespace {
// Loads a sample page's data once per process from the source tree; if the file cannot be opened,
// every resolver below runs against an empty PXJson instead.
const PXJson &fuzzTempleteValuesData()
{
    static const PXJson data = [] {
        QFile file(QStringLiteral(PX_FUZZ_SOURCE_DIR "/tools/mall-server/data/cms/page_2802.json"));
        return file.open(QIODevice::ReadOnly) ? PXJson::parse(file.readAll()) : PXJson();
    }();
    return data;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pxFuzzStart();
    const QString text = QString::fromUtf8(pxFuzzBytes(data, size));
    const PXJson &source = fuzzTempleteValuesData();
    boost::json::object compo;
    compo["value"] = text.toStdString();
    const PXJson compoDic = PXJson::fromValue(boost::json::value(std::move(compo)));

    TempleteEngine::getUseableValueInCompoDic(compoDic, "value", source);
    TempleteEngine::getUseableDataInCompoDic(compoDic, "value", source);
    TempleteEngine::getUseableValueInCompoDic(compoDic, text, source);
    TempleteEngine::getUseableValueForPlugin(text, source);
    TempleteEngine::getValueForCMSPath(text, source);
    TempleteEngine::localValueOfCompoValue(text);
    TempleteEngine::cmsPathOfCompoValue(text);
    TempleteEngine::valueFromString(text, QStringLiteral("cms."));
    TempleteEngine::valueAtPath(source, text);
    TempleteEngine::linkURLCombineFormCompoDic(compoDic, source);

    TempleteEngine::combineRectForString(text);
    TempleteEngine::combineColorForString(text);
    TempleteEngine::combineFontForString(text);
    // Runs indices -1 and 0 through 4, so the brace reader sees a negative index as well as
    // indices past the end of a short brace list.
    for (int index = -1; index < 5; ++index)
        TempleteEngine::getNodeFormBraceString(text, index);
    TempleteEngine::getAlignmentFormAlignString(text);
    TempleteEngine::getBreakmodeFormClipString(text);
    TempleteEngine::getContentHorizontalAlignment(text);
    TempleteEngine::getContentVerticalAlignment(text);
    TempleteEngine::getEdgeInsets(text);
    // The minimum long long is written as -9223372036854775807LL - 1 because the literal
    // 9223372036854775808 does not fit a signed type.
    TempleteEngine::formatIndex(text, -9223372036854775807LL - 1);
    TempleteEngine::getProperty(QStringLiteral("page_id"), text);
    TempleteEngine::getHeaderFromLinkURL(text);
    TempleteEngine::headFromString(text);
    // The same text serves as both the link and the head.
    TempleteEngine::combineLinkURLWithHead(text, text);
    return 0;
}
