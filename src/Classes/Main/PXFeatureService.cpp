#include "Classes/Main/PXFeatureService.h"

#include "Classes/Main/PXSignal.h"
#include "platform/foundation/PXDispatch.h"

void PXFeatureService::getSignalForSignal(unsigned)
{
    asynGet(assembledUrl(QStringLiteral("abtest"), QString(QLatin1String(""))));
}

void PXFeatureService::applySignals(const PXJson &dic)
{
    if (!dic.isObject())
        return;
    // A value that reads as a flag (a boolean, a number, or a text) sets its switch.
    const auto flagOf = [](const PXJson &v, bool *out) {
        if (!(v.isBool() || v.isNumber() || v.isString()))
            return false;
        *out = v.boolValue();
        return true;
    };
    bool value = false;
    if (flagOf(dic["abtest"], &value))
        PXSignal::setSignal(0, value);
    if (flagOf(dic["product"], &value))
        PXSignal::setSignal(1, value);
}

PXModelPtr PXFeatureService::assembledModel(const PXJson &dic, int)
{
    // Announcements are made on the main thread, where their observers live.
    dispatch_main_async([dic] { applySignals(dic); });
    return std::make_shared<PXModel>();
}
