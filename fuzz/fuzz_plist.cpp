// The property-list reader: XML and the old-style text form, by sniffing and by each reader.
#include "PXFuzzSupport.h"
#include "platform/foundation/PXPropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = pxFuzzBytes(data, size);
    QString error;
    PXPropertyList::parse(bytes, &error);
    PXPropertyList::fromXml(bytes, &error);
    const QVariant value = PXPropertyList::fromOpenStep(bytes, &error);
    // What was read is written back as the stores do.
    if (value.isValid()) {
        PXPropertyList::toXml(value);
        PXPropertyList::toOpenStep(value);
    }
    return 0;
}
