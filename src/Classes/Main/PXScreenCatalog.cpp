#include "Classes/Main/PXScreenFactory.h"

#include "Classes/Home/CmsListViewController.h"
#include "Classes/Home/PXCMSViewController.h"
#include "Classes/Home/PXHomeVC.h"

// Every screen other code opens by class name. One line per class, added by the class's owner
// when the class lands, e.g.
//     PXScreenFactory::registerScreen<PXCartViewController>(QStringLiteral("PXCartViewController"));
// A class that is not listed here is not made: the caller logs and does nothing.

void PXScreenCatalog::registerAll()
{
    PXScreenFactory::registerScreen<PXCMSViewController>(QStringLiteral("PXCMSViewController"));
    PXScreenFactory::registerScreen<CmsListViewController>(QStringLiteral("CmsListViewController"));
    PXScreenFactory::registerScreen<PXHomeVC>(QStringLiteral("PXHomeVC"));
}
