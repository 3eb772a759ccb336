#pragma once

// Script run in a web view's page from a test, waiting for its answer. Main thread only.

#include "platform/uikit/UIWebView.h"
#include "support/PXTestSupport.h"

#include <memory>
#include <optional>

// The page's answer to `source` (its String() of the result), or an empty string when none came
// within `timeoutMs`. An answer that comes after the wait has given up lands in state the
// callback shares, never on the finished caller's stack.
inline QString pxPageScript(UIWebView *web, const QString &source, int timeoutMs = 5000)
{
    auto answer = std::make_shared<std::optional<QString>>();
    web->evaluateJavaScript(source, [answer](const QString &text) { *answer = text; });
    pxRunLoopUntil([&] { return answer->has_value(); }, timeoutMs);
    return answer->value_or(QString());
}
