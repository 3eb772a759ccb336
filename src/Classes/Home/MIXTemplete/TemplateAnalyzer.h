#pragma once

#include "platform/foundation/PXJson.h"
#include "platform/uikit/UIGeometry.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>

// The value readers of the MIX template engine: the CMS template engine's own readers
// (rectangles, colours, fonts, alignments, brace lists, "local." literals) with data paths that
// start with "mix.", values that resolve to whole objects, and a line-break table of its own.
// Class operations; main thread.
class TemplateAnalyzer
{
public:
    static QRectF combineRectForString(const QString &text);
    static std::optional<QColor> combineColorForString(const QString &text);
    static UIControlContentHorizontalAlignment getContentHorizontalAlignment(const QString &text);
    static UIControlContentVerticalAlignment getContentVerticalAlignment(const QString &text);
    static NSTextAlignment getAlignmentFormAlignString(const QString &text);
    static std::optional<QFont> combineFontForString(const QString &text);
    static QString getNodeFormBraceString(const QString &text, int index);
    // "head", "middle", "tail", "clip"; anything else truncates the tail.
    static NSLineBreakMode getBreakmodeFormClipString(const QString &text);

    // The value at `key` (a dotted path into the component): its "local." literal, replaced by
    // what its "mix." path finds in the data (numbers as text, anything else as it is). Absent
    // for a key without a non-empty text. "plugin." values are not evaluated here.
    static PXJson getUseableValueInCompoDic(const PXJson &compoDic, const QString &key, const PXJson &dataSource);
    // The same as text: strings and numbers, else null.
    static QString getUseableTextInCompoDic(const PXJson &compoDic, const QString &key, const PXJson &dataSource);
    static QString localValueOfCompoValue(const QString &value);
    static QString mixPathOfCompoValue(const QString &value);
    static QString valueFromString(const QString &text, const QString &cliphead);
    // "plugin.<name>" or "plugin.<name>:mix.<path>", run by MIXPlugin; absent without data.
    static PXJson getUseableValueForPlugin(const QString &value, const PXJson &dataSource);
    static PXJson getValueForMIXPath(const QString &value, const PXJson &dataSource);
};
