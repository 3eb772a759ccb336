/*
 * Sends the e-magazine list request and turns the "result" array into a PXMagazineList, building
 * each issue through assembleMagaList.
 */
#include "PXEngine/OldService/PXMagazineService/PXMagazineService.h"

#include "PXEngine/Utilities/Utilities.h"

QString PXMagazineService::urlForMagazineList()
{
    return assembledUrl(kMagazineAction, QString(QLatin1String("")));
}

void PXMagazineService::getMagazineList()
{
    asynGet(urlForMagazineList());
}

PXModelPtr PXMagazineService::assembledModel(const PXJson &dic, int)
{
    auto list = std::make_shared<PXMagazineList>();
    list->setIssueList(pxModelListOf<Magazine>(dic, "result", &PXMagazineService::assembleMagaList));
    return list;
}

std::shared_ptr<Magazine> PXMagazineService::assembleMagaList(const PXJson &element)
{
    // Each name must be registered in Magazine.cpp, since the result of find() is used without a
    // check.
    static constexpr std::string_view kIssueFields[] = {"maz_name", "cover_url", "zip_url", "publish_date"};
    auto issue = std::make_shared<Magazine>();
    const PXModelFieldRegistry &fields = issue->fieldRegistry();
    for (std::string_view name : kIssueFields)
        if (element.contains(name))
            fields.find(name)->setText(*issue, Utilities::checkString(element, name));
    return issue;
}
