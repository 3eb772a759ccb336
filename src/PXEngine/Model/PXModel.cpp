/*
 * Holds the base model's field table and its error and description texts. staticRegistry builds,
 * once, the entries every subclass table copies first: three text fields read back through
 * getters, while errorCode, responseStatusCode and hasError convert their text to a number or flag
 * and read back as the null text. errorMsg picks the text shown for a failure and trims the stored
 * message in place.
 */
#include "PXEngine/Model/PXModel.h"

namespace {
bool isTrimmedSpace(QChar c)
{
    // Spaces and line breaks (the whitespace-and-newline set).
    return c.isSpace();
}
} // namespace

const PXModelFieldRegistry &PXModel::staticRegistry()
{
    // The base fields answer the filler too: an answer key such as "errorMsg" or
    // "originalURL" lands in them like in any other field.
    static const PXModelFieldRegistry registry = [] {
        PXModelFieldRegistry r;
        r.add("errorMsg", {[](PXModel &m, const QString &v) { m.setErrorMsg(v); },
                           [](const PXModel &m) { return m.storedErrorMsg(); }, nullptr});
        r.add("rawDataString", {[](PXModel &m, const QString &v) { m.setRawDataString(v); },
                                [](const PXModel &m) { return m.rawDataString(); }, nullptr});
        r.add("originalURL", {[](PXModel &m, const QString &v) { m.setOriginalURL(v); },
                              [](const PXModel &m) { return m.originalURL(); }, nullptr});
        r.add("errorCode", {[](PXModel &m, const QString &v) { m.setErrorCode(pxIntegerValue(v)); },
                            [](const PXModel &) { return QString(); }, nullptr});
        r.add("responseStatusCode",
              {[](PXModel &m, const QString &v) { m.setResponseStatusCode(pxIntegerValue(v)); },
               [](const PXModel &) { return QString(); }, nullptr});
        r.add("hasError", {[](PXModel &m, const QString &v) { m.setHasError(pxBoolValue(v)); },
                           [](const PXModel &) { return QString(); }, nullptr});
        return r;
    }();
    return registry;
}

const PXModelFieldRegistry &PXModel::fieldRegistry() const
{
    return staticRegistry();
}

QString PXModel::errorMsg()
{
    // A transport error wins over any server message: code -2 gets the no-network text, and any
    // other code gets the weak-network text.
    if (m_hasTransportError) {
        return m_errorCode == -2 ? QStringLiteral("请检查您的设备是否已经联网")
                                 : QStringLiteral("抱歉，您的网络不给力哦，再试试吧~");
    }
    if (!m_errorMsg.isNull()) {
        qsizetype b = 0, e = m_errorMsg.size();
        while (b < e && isTrimmedSpace(m_errorMsg.at(b)))
            ++b;
        while (e > b && isTrimmedSpace(m_errorMsg.at(e - 1)))
            --e;
        // Assigns only when something was trimmed, so an already trimmed message is left
        // untouched.
        if (b != 0 || e != m_errorMsg.size())
            m_errorMsg = m_errorMsg.mid(b, e - b);
    }
    // Checked after trimming, so a message made only of spaces also gets the generic failure text;
    // code 95 always does.
    if (m_errorMsg.isEmpty() || m_errorCode == 95)
        return QStringLiteral("加载失败，请稍后重试");
    return m_errorMsg;
}

QString PXModel::description()
{
    // Error models print class, code and the shown message (which trims the stored one); other
    // models print the answer dictionary.
    if (m_hasError) {
        return QStringLiteral("<<PXModel:%1, errorCode:%2, errorMsg:%3>>")
            .arg(className(), QString::number(m_errorCode), errorMsg());
    }
    return m_dict.description();
}
