// A template page answer ({"ret": [...], "templetInfo": [{"content": "<template>"}]}): the
// data-driven template converted to the formal one for the page data, then walked as a page does,
// every component's values and links resolved.
#include "Classes/Home/CMSTemplete/TempleteEngine.h"
#include "PXFuzzSupport.h"

namespace {
// Receives each component the engine orders drawn and runs the value, rectangle, colour, data and
// link resolvers on it for every listed key, with the whole answer as page data.
class FuzzTempleteWalker : public TempleteEngineDelegate
{
public:
    // Keeps its own copy of the answer, so the walker's data does not depend on the caller's
    // object.
    explicit FuzzTempleteWalker(const PXJson &data) : data_(data) {}
    void templeteEngineOrderDrawComponent(const PXJson &compoDic) override
    {
        for (const char *key : {"rect", "tag", "add_totag", "depen_totag", "data_source", "text", "color",
                                "font", "image", "link_url", "align", "insets", "compo_type"}) {
            const QString value = TempleteEngine::getUseableValueInCompoDic(compoDic, key, data_);
            TempleteEngine::combineRectForString(value);
            TempleteEngine::combineColorForString(value);
            TempleteEngine::getUseableDataInCompoDic(compoDic, key, data_);
        }
        TempleteEngine::linkURLCombineFormCompoDic(compoDic, data_);
    }

private:
    PXJson data_;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pxFuzzStart();
    const PXJson answer = PXJson::parse(pxFuzzBytes(data, size));
    if (answer.isNil())
        return 0;
    // A missing key or index reads as an empty string, so answers without a first template content
    // stop here.
    const QString templete = answer["templetInfo"][0]["content"].stringValue();
    if (templete.isEmpty())
        return 0;
    FuzzTempleteWalker walker(answer);
    TempleteEngine engine;
    engine.setDelegate(&walker);
    // For a data-driven template both converters run on the same answer, but only the dictionary
    // result is handed to the engine, and a nil one ends the run.
    if (TempleteEngine::isDataDriveTemplete(templete)) {
        const PXJson formal = TempleteEngine::assembleFormalTempleteDicForData(answer, templete);
        TempleteEngine::assembleFormalTempleteForData(answer, templete);
        if (formal.isNil())
            return 0;
        engine.setTempleteDic(formal);
    } else {
        engine.setTemplete(templete);
    }
    // Components reach the walker through the delegate set above; the walker is a local that
    // outlives this call.
    engine.engineStart();
    return 0;
}
