#pragma once

#include "PXEngine/Model/PXModel.h"

#include <QList>

#include <memory>

// One link with unread CMS messages behind it.
class PXCmessageInfo : public PXModel
{
    PX_TEXT_FIELD(link_url, setLink_url)
    PX_TEXT_FIELD(unread_count, setUnread_count)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXCmessageInfo"); }
};

// The answer of "get_cms_message_count": the unread counts per link.
class PXCMSmessage : public PXModel
{
public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("PXCMSmessage"); }

    // The items of "unread", in answer order (items that are not dictionaries are skipped).
    const QList<std::shared_ptr<PXCmessageInfo>> &unread() const { return m_unread; }
    // The answer's "msg_data_count" as it came (no value when absent).
    const QString &msg_data_count() const { return m_msgDataCount; }
    void setMsg_data_count(const QString &count) { m_msgDataCount = count; }
    void setUnread(const QList<std::shared_ptr<PXCmessageInfo>> &items) { m_unread = items; }

    // The model of an answer dictionary.
    static std::shared_ptr<PXCMSmessage> fromDictionary(const PXJson &dic);

private:
    QList<std::shared_ptr<PXCmessageInfo>> m_unread;
    QString m_msgDataCount;
};
