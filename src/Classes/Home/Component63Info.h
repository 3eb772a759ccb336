#pragma once

#include "Classes/Home/Compo.h"

class Component63Item : public PXModel
{
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(link_url, setLink_url)
    PX_TEXT_FIELD(show_word, setShow_word)
    PX_TEXT_FIELD(unread_count, setUnread_count)
    PX_TEXT_FIELD(sub_title, setSub_title)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("Component63Item"); }
};

// Components 63, 308, 310 and 312: entries under a header. The header values are kept as
// they come from "conf".
class Component63Info : public Compo
{
public:
    QString className() const override { return QStringLiteral("Component63Info"); }
    QList<std::shared_ptr<Component63Item>> component63ItemsArray;
    PXJson title_icon;
    PXJson title_name;
    PXJson model_name;
    PXJson floor_identification;
};
