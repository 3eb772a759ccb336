// The book look-up's XML reader: any bytes, parsed twice into one parser (the second parse
// appends to the first).
#include "Classes/Search/CGIXMLParser.h"
#include "PXFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pxFuzzStart();
    const QByteArray bytes = pxFuzzBytes(data, size);
    CGIXMLParser parser;
    parser.startParse(bytes);
    parser.startParse(bytes);
    return 0;
}
