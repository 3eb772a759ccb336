/*
 * Fills the screen factory's table of names: registerAll calls PXScreenFactory::registerScreen
 * once for each screen class, keyed by that class's own name, so code elsewhere can open a screen
 * from a class-name string. Each registered type has to be complete here, which is why every
 * screen header is included above; a screen added to the list needs its header added too.
 * registerAll has to run before the first screen is opened by name.
 */
#include "Classes/Main/PXScreenFactory.h"

#include "Classes/Home/CmsListViewController.h"
#include "Classes/Login/PXPhoneActivateVC.h"
#include "Classes/Home/FreeViewCtrlor.h"
#include "Classes/Home/PXCMSViewController.h"
#include "Classes/Home/PXHomeVC.h"
#include "Classes/Home/SmallGuanViewController.h"
#include "Classes/Login/PXFindPasswordVC.h"
#include "Classes/Login/PXFindPasswordVerifyVC.h"
#include "Classes/Login/PXRegRulesWebVC.h"
#include "Classes/Login/PXRegisterVC.h"
#include "Classes/Login/PXRegisterVerifyVC.h"
#include "Classes/Login/WebLoginViewController.h"
#include "Classes/Login/h5LoginViewController.h"
#include "Classes/Cart/NewCart/Controllers/PXCartViewController.h"
#include "Classes/Category/CategoryFilterViewController.h"
#include "Classes/Category/CategoryViewController.h"
#include "Classes/Favourable/FavWebViewController.h"
#include "Classes/MyPelora/Address/PXAddressListVC.h"
#include "Classes/MyPelora/GiftCard/GiftCardViewController.h"
#include "Classes/MyPelora/GiftCard/MyPrCardViewController.h"
#include "Classes/MyPelora/HistoryViewController.h"
#include "Classes/MyPelora/MyHistoryViewController.h"
#include "Classes/MyPelora/MyOrderDetail/MyOrderDetailViewController.h"
#include "Classes/MyPelora/MyOrderExpress/DetailExpressViewController.h"
#include "Classes/MyPelora/MyOrderExpress/GetListExpressViewController.h"
#include "Classes/MyPelora/MyOrderList/CancelReasonViewController.h"
#include "Classes/MyPelora/MyOrderList/MyOrderTyperViewController.h"
#include "Classes/MyPelora/MyOrderList/WaitConfirmViewController.h"
#include "Classes/MyPelora/MyOrderList/WaritPayViewController.h"
#include "Classes/MyPelora/MyOrderList/OrderFilterViewController.h"
#include "Classes/MyPelora/MyOrderList/OrderListViewController.h"
#include "Classes/MyPelora/MyOrderList/OrderSearchResultViewController.h"
#include "Classes/MyPelora/MyFeedback/MyFeedbackViewController.h"
#include "Classes/MyPelora/MySelfPelo/GuessYouLikeViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyBalanceViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyScoreViewController.h"
#include "Classes/MyPelora/MySelfPelo/MyselfPeloViewController.h"
#include "Classes/MyPelora/MySelfPelo/PersonalmationViewController.h"
// Account security screens.
#include "Classes/Login/PXMobileBindingVC.h"
#include "Classes/Login/SecurityViewController.h"
#include "Classes/Login/VerifySelectViewController.h"
#include "Classes/MyPelora/MySelfPelo/Security/IdentityVerifViewController.h"
#include "Classes/MyPelora/MySelfPelo/Security/ModityPasswordViewController.h"
#include "Classes/MyPelora/MySelfPelo/Security/PXPasswordViewController.h"
#include "Classes/MyPelora/MySelfPelo/SetupTableViewController.h"
#include "Classes/MyPelora/MyWishlist/MyWishViewController.h"
#include "Classes/PayCenter/PayCenterViewController.h"
#include "Classes/ProductPage/ProductViewCtrlor.h"
#include "Classes/ProductPage/PromoListViewController.h"
#include "Classes/Ruzuzurroveriv/Bang/BandsellViewController.h"
#include "Classes/Ruzuzurroveriv/Rewards/RuzuzurViewController.h"
#include "Classes/Search/SearchFilterViewController.h"
#include "Classes/Shopstore/ShopstoreViewController.h"
#include "Classes/Shopstore/ShowShopTypeViewController.h"
#include "Classes/Shopstore/StoreFiterDetailViewCtrler.h"
#include "Classes/Shopstore/WebShopViewController.h"
#include "Classes/Ruzuzurroveriv/FlashSale/FlashPriceListViewcotrler.h"
#include "Classes/Ruzuzurroveriv/FlashSale/KillListViewController.h"
#include "Classes/Ruzuzurroveriv/Outlets/MervaleViewController.h"
#include "Classes/Ruzuzurroveriv/Outlets/WeiBrandViewController.h"

// Every screen other code opens by class name. One line per class, added by the class's owner
// when the class lands, e.g.
//     PXScreenFactory::registerScreen<PXCartViewController>(QStringLiteral("PXCartViewController"));
// A class that is not listed here is not made: the caller logs and does nothing.

void PXScreenCatalog::registerAll()
{
    // Each key is the class name spelled exactly as the template argument, odd spellings included;
    // a caller asking with any other spelling finds no entry, so renaming a class means changing
    // its key and its callers together.
    PXScreenFactory::registerScreen<PXCMSViewController>(QStringLiteral("PXCMSViewController"));
    PXScreenFactory::registerScreen<CmsListViewController>(QStringLiteral("CmsListViewController"));
    PXScreenFactory::registerScreen<PXHomeVC>(QStringLiteral("PXHomeVC"));
    PXScreenFactory::registerScreen<PXCartViewController>(QStringLiteral("PXCartViewController"));
    PXScreenFactory::registerScreen<CategoryViewController>(QStringLiteral("CategoryViewController"));
    PXScreenFactory::registerScreen<CategoryFilterViewController>(QStringLiteral("CategoryFilterViewController"));
    PXScreenFactory::registerScreen<HistoryViewController>(QStringLiteral("HistoryViewController"));
    PXScreenFactory::registerScreen<MyPeloraViewController>(QStringLiteral("MyPeloraViewController"));
    PXScreenFactory::registerScreen<SetupTableViewController>(QStringLiteral("SetupTableViewController"));
    PXScreenFactory::registerScreen<MyHistoryViewController>(QStringLiteral("MyHistoryViewController"));
    PXScreenFactory::registerScreen<MyWishViewController>(QStringLiteral("MyWishViewController"));
    PXScreenFactory::registerScreen<PXAddressListVC>(QStringLiteral("PXAddressListVC"));
    PXScreenFactory::registerScreen<FavWebViewController>(QStringLiteral("FavWebViewController"));
    PXScreenFactory::registerScreen<GiftCardViewController>(QStringLiteral("GiftCardViewController"));
    PXScreenFactory::registerScreen<MyPrCardViewController>(QStringLiteral("MyPrCardViewController"));
    PXScreenFactory::registerScreen<OrderListViewController>(QStringLiteral("OrderListViewController"));
    PXScreenFactory::registerScreen<OrderSearchResultViewController>(QStringLiteral("OrderSearchResultViewController"));
    PXScreenFactory::registerScreen<OrderFilterViewController>(QStringLiteral("OrderFilterViewController"));
    PXScreenFactory::registerScreen<CancelReasonViewController>(QStringLiteral("CancelReasonViewController"));
    PXScreenFactory::registerScreen<MyOrderDetailViewController>(QStringLiteral("MyOrderDetailViewController"));
    PXScreenFactory::registerScreen<DetailExpressViewController>(QStringLiteral("DetailExpressViewController"));
    PXScreenFactory::registerScreen<MyOrderTyperViewController>(QStringLiteral("MyOrderTyperViewController"));
    // The key keeps the class's own spelling "WaritPay", not a corrected one, because lookups go
    // by the class name.
    PXScreenFactory::registerScreen<WaritPayViewController>(QStringLiteral("WaritPayViewController"));
    PXScreenFactory::registerScreen<WaitConfirmViewController>(QStringLiteral("WaitConfirmViewController"));
    PXScreenFactory::registerScreen<GetListExpressViewController>(QStringLiteral("GetListExpressViewController"));
    PXScreenFactory::registerScreen<PXPhoneActivateVC>(QStringLiteral("PXPhoneActivateVC"));
    PXScreenFactory::registerScreen<FreeViewCtrlor>(QStringLiteral("FreeViewCtrlor"));
    PXScreenFactory::registerScreen<PayCenterViewController>(QStringLiteral("PayCenterViewController"));
    PXScreenFactory::registerScreen<ProductViewCtrlor>(QStringLiteral("ProductViewCtrlor"));
    PXScreenFactory::registerScreen<PromoListViewController>(QStringLiteral("PromoListViewController"));
    PXScreenFactory::registerScreen<SearchFilterViewController>(QStringLiteral("SearchFilterViewController"));
    PXScreenFactory::registerScreen<ShopstoreViewController>(QStringLiteral("ShopstoreViewController"));
    PXScreenFactory::registerScreen<ShowShopTypeViewController>(QStringLiteral("ShowShopTypeViewController"));
    PXScreenFactory::registerScreen<WebShopViewController>(QStringLiteral("WebShopViewController"));
    // "StoreFiterDetailViewCtrler" is kept as the class is spelled; a corrected key would not
    // match the class name callers pass.
    PXScreenFactory::registerScreen<StoreFiterDetailViewCtrler>(QStringLiteral("StoreFiterDetailViewCtrler"));
    PXScreenFactory::registerScreen<SmallGuanViewController>(QStringLiteral("SmallGuanViewController"));
    PXScreenFactory::registerScreen<KillListViewController>(QStringLiteral("KillListViewController"));
    // Spelled "Viewcotrler" like the class; the key must stay identical to it.
    PXScreenFactory::registerScreen<FlashPriceListViewcotrler>(QStringLiteral("FlashPriceListViewcotrler"));
    PXScreenFactory::registerScreen<WeiBrandViewController>(QStringLiteral("WeiBrandViewController"));
    PXScreenFactory::registerScreen<MervaleViewController>(QStringLiteral("MervaleViewController"));
    PXScreenFactory::registerScreen<BandsellViewController>(QStringLiteral("BandsellViewController"));
    PXScreenFactory::registerScreen<RuzuzurViewController>(QStringLiteral("RuzuzurViewController"));
    PXScreenFactory::registerScreen<MyselfPeloViewController>(QStringLiteral("MyselfPeloViewController"));
    PXScreenFactory::registerScreen<PersonalmationViewController>(QStringLiteral("PersonalmationViewController"));
    PXScreenFactory::registerScreen<MyScoreViewController>(QStringLiteral("MyScoreViewController"));
    PXScreenFactory::registerScreen<MyBalanceViewController>(QStringLiteral("MyBalanceViewController"));
    PXScreenFactory::registerScreen<GuessYouLikeViewController>(QStringLiteral("GuessYouLikeViewController"));
    PXScreenFactory::registerScreen<MyFeedbackViewController>(QStringLiteral("MyFeedbackViewController"));
    // The screens whose headers come from the Login folder start here and run to
    // h5LoginViewController, whose key keeps its lower-case first letter.
    PXScreenFactory::registerScreen<PXRegisterVC>(QStringLiteral("PXRegisterVC"));
    PXScreenFactory::registerScreen<PXFindPasswordVC>(QStringLiteral("PXFindPasswordVC"));
    PXScreenFactory::registerScreen<PXRegisterVerifyVC>(QStringLiteral("PXRegisterVerifyVC"));
    PXScreenFactory::registerScreen<PXFindPasswordVerifyVC>(QStringLiteral("PXFindPasswordVerifyVC"));
    PXScreenFactory::registerScreen<PXRegRulesWebVC>(QStringLiteral("PXRegRulesWebVC"));
    PXScreenFactory::registerScreen<WebLoginViewController>(QStringLiteral("WebLoginViewController"));
    PXScreenFactory::registerScreen<h5LoginViewController>(QStringLiteral("h5LoginViewController"));
    // Account security: the personal centre's "安全中心" and the panels it opens.
    PXScreenFactory::registerScreen<SecurityViewController>(QStringLiteral("SecurityViewController"));
    PXScreenFactory::registerScreen<IdentityVerifViewController>(QStringLiteral("IdentityVerifViewController"));
    PXScreenFactory::registerScreen<VerifySelectViewController>(QStringLiteral("VerifySelectViewController"));
    PXScreenFactory::registerScreen<PXPasswordViewController>(QStringLiteral("PXPasswordViewController"));
    PXScreenFactory::registerScreen<ModityPasswordViewController>(QStringLiteral("ModityPasswordViewController"));
    // Last entry: a new screen goes below it with its header included above, or opening it by name
    // only logs.
    PXScreenFactory::registerScreen<PXMobileBindingVC>(QStringLiteral("PXMobileBindingVC"));
}
