/*
 * Declares an icon, with normal and selected image addresses, a link, a caption and a key word,
 * and the icon list carrying model_name and two head addresses. The list is both a Compo and a
 * PXCmsListOf icons and registers header fields of its own.
 */
#pragma once

#include "Classes/Home/Compo.h"

class HomePageIconsListInfo : public PXModel
{
    PX_TEXT_FIELD(img_url, setImg_url)
    PX_TEXT_FIELD(img_url_selected, setImg_url_selected)
    PX_TEXT_FIELD(link_url, setLink_url)
    PX_TEXT_FIELD(show_word, setShow_word)
    PX_TEXT_FIELD(key_word, setKey_word)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("HomePageIconsListInfo"); }
};

// Components 230 and 314: an icon list with its header settings.
class HomePageIconsList : public Compo, public PXCmsListOf<HomePageIconsListInfo>
{
    PX_TEXT_FIELD(model_name, setModel_name)
    PX_TEXT_FIELD(head_url, setHead_url)
    PX_TEXT_FIELD(head_url_plus, setHead_url_plus)

public:
    const PXModelFieldRegistry &fieldRegistry() const override;
    QString className() const override { return QStringLiteral("HomePageIconsList"); }
};
