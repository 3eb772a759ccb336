#pragma once

#include "platform/foundation/PXJson.h"

#include <QColor>
#include <QList>
#include <QString>

// One component of a CMS page answer (one dictionary of "ret"): its kind, its page, its title
// and its "content" with the settings ("conf") and the data ("value"). A thin reader over the
// raw dictionary: every accessor is total, a missing or mistyped part reads as empty.
class PXCmsComponent
{
public:
    PXCmsComponent() = default;
    explicit PXCmsComponent(const PXJson &dict) : m_dict(dict) {}

    const PXJson &dict() const { return m_dict; }
    bool isValid() const { return m_dict.isObject(); }

    // "component_id" as text ("" when missing or not a text or number) and its integer value
    // (leading white space, optional sign, leading digits; anything else 0).
    QString componentId() const;
    int componentIdValue() const;
    QString pageId() const;
    QString pageName() const;
    QString sort() const;
    QString status() const;
    QString pageCount() const;

    // "page_name" may carry a background colour after a "|": the title part and the colour
    // (white when there is no colour part).
    QString title() const;
    QColor backgroundColor() const;
    static QString titleOfPageName(const QString &pageName);
    static QColor colorOfPageName(const QString &pageName);

    // "content", its "conf" dictionary and its "value" (absent when missing or mistyped:
    // conf must be a dictionary; value is returned as it comes).
    PXJson content() const;
    PXJson conf() const;
    PXJson value() const;
    // A text of "conf" ("" when missing); model_name, floor_title, floor_link_url in short.
    QString confText(std::string_view key) const;
    QString modelName() const { return confText("model_name"); }
    // floor_title / floor_link_url with "-1" read as none ("").
    QString floorTitle() const;
    QString floorLinkUrl() const;
    // The dictionaries of an array "value", in order (an empty list for any other value).
    QList<PXJson> items() const;

private:
    PXJson m_dict;
};

// One CMS page answer ("list_cms_info" / "list_cms"): the envelope keys "errorCode" and
// "errorMsg", the components ("ret"), the page template ("templetInfo") and "screenInfo".
class PXCmsPageData
{
public:
    PXCmsPageData() = default;
    explicit PXCmsPageData(const PXJson &answer) : m_answer(answer) {}

    const PXJson &answer() const { return m_answer; }
    bool isValid() const { return m_answer.isObject(); }

    // "ret" when it is an array (absent otherwise) and its dictionaries as components.
    PXJson ret() const;
    QList<PXCmsComponent> components() const;
    // The first component of that id (an invalid component when none).
    PXCmsComponent firstComponent(int componentId) const;
    PXJson templetInfo() const;
    // The page template: "templetInfo.0.content" as text ("" when none).
    QString templateContent() const;
    PXJson screenInfo() const;

private:
    PXJson m_answer;
};
