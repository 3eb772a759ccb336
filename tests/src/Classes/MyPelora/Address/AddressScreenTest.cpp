// The address book and the address editor against the local mall server: the row texts, every
// address listed, "no address", the retry overlay, deleting after a confirmation, the editor's
// checks in order, its return keys, the region panel over the device's region table, and what a
// change sends (the address's own sub-district while its region stays, no identity card).

#include "Classes/Main/PXSlideLayer.h"
#include "platform/uikit/UINavigationController.h"
#include "Classes/MyPelora/Address/MyAddressEditView.h"
#include "Classes/MyPelora/Address/PXAddressListVC.h"
#include "Classes/MyPelora/Address/UITableViewCellAddressBook.h"
#include "Classes/MyPelora/MySelfPelo/MyPeloraViewController.h"
#include "Classes/ProductPage/ProductRegionPicker.h"
#include "MallAddressActions.h"
#include "PXDevLib/PXUILib/PXAlertView/PXAlertView.h"
#include "PXDevLib/PXUILib/PXLoadingView/PXLoadingView.h"
#include "platform/uikit/UILabel.h"
#include "src/Classes/MyPelora/OrderScreenTestSupport.h"
#include "support/PXRegionTable.h"
#include "support/PXLocalMall.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

std::shared_ptr<CustSetting> addressLineSample(const QString &mb, const QString &tel, const QString &city, const QString &town,
                                               const QString &street)
{
    auto a = std::make_shared<CustSetting>();
    a->setShip_name(QStringLiteral("张伟"));
    a->setShip_mb(mb);
    a->setShip_tel(tel);
    a->setProvince_name(QStringLiteral("江苏"));
    a->setCity_name(city);
    a->setTown_name(town);
    a->setShip_address(street);
    return a;
}

class AddressScreenTest : public OrderScreenTest
{
protected:
    void SetUp() override
    {
        OrderScreenTest::SetUp();
        PXAddressManager::sharedManger()->setDefault();
    }
    int listRequests() const { return server->requestCount(QStringLiteral("get_address_list")); }
    // Shows a new address book and waits for its first answer.
    void openBook()
    {
        const int before = listRequests();
        book = place(new PXAddressListVC(), MyPeloraViewController::kChildFrame);
        ASSERT_TRUE(pxui::runUntil([&] { return listRequests() > before && !book->isLoading(); }, 8000));
        pxui::settle(3000);
    }
    bool answerAlert(const QString &button)
    {
        if (!pxui::runUntil([] { return PXAlertView::currentAlert() != nullptr; }))
            return false;
        pxui::settle();
        PXAlertView *alert = PXAlertView::currentAlert();
        EXPECT_TRUE(pxui::findByText(alert, PXAddressListVC::kDeleteQuestion));
        UIView *target = pxui::findByText(alert, button);
        return target && pxui::tap(target) && pxui::runUntil([] { return PXAlertView::currentAlert() == nullptr; });
    }
    UITableViewCell *row(int r) const { return book->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r, 0)); }
    UIButton *rowButton(int r, int tag) const { return qobject_cast<UIButton *>(row(r)->viewWithTag(tag)); }
    // Opens the editor from the book (a row's "修改", or "新增收货地址") and waits for its panel.
    MyAddressEditView *openEditor(UIButton *button)
    {
        EXPECT_TRUE(pxui::tap(button));
        EXPECT_TRUE(pxui::runUntil([] { return PXSlideLayer::sharedLayer()->isOpen(); }));
        pxui::settle(3000);
        return qobject_cast<MyAddressEditView *>(PXSlideLayer::sharedLayer()->visibleSlideLayer());
    }
    // Chooses rows of the region panel as a shopper turning the columns would.
    static void choose(MyAddressEditView *editor, int component, int row)
    {
        UIPickerView *picker = editor->pickerToolView()->addressPickerView();
        picker->selectRow(row, component, false);
        editor->pickerToolView()->pickerViewDidSelectRow(picker, row, component);
    }
    static void fill(MyAddressEditView *editor, const QString &receiver, const QString &street, const QString &postcode,
                     const QString &mobile, const QString &tel)
    {
        editor->receiverTextField()->setText(receiver);
        editor->addressDetailTextField()->setText(street);
        editor->postcodeTextField()->setText(postcode);
        editor->mobileTextField()->setText(mobile);
        editor->telTextField()->setText(tel);
    }
    bool panelClosed() const { return pxui::runUntil([] { return !PXSlideLayer::sharedLayer()->isOpen(); }, 5000); }
    QString sentQuery(const QString &action) const
    {
        const auto r = server->lastRequest(action);
        return r ? r->query : QString();
    }

    QPointer<PXAddressListVC> book;
};

} // namespace

TEST(AddressLines, ReceiverAndRegionTexts)
{
    const struct {
        const char *mb, *tel, *city, *town, *street;
        const char *first, *second;
    } cases[] = {
        {"13800130001", "010-65120000", "南京市", "玄武区", "中山路18号", "张伟  13800130001/010-65120000", "江苏  南京市  玄武区    中山路18号"},
        {"13800130001", "", "南京市", "", "中山路18号", "张伟  13800130001", "江苏  南京市    中山路18号"},
        {"", "010-65120000", "", "玄武区", "", "张伟  010-65120000", "江苏  玄武区"},
        {"", "", "", "", "人民路1001号", "张伟", "江苏    人民路1001号"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        const auto a = addressLineSample(QString::fromUtf8(c.mb), QString::fromUtf8(c.tel), QString::fromUtf8(c.city),
                                         QString::fromUtf8(c.town), QString::fromUtf8(c.street));
        EXPECT_EQ(PXAddressListVC::receiverLine(*a), QString::fromUtf8(c.first));
        EXPECT_EQ(PXAddressListVC::regionLine(*a), QString::fromUtf8(c.second));
    }
    // Missing values (null) read as empty.
    CustSetting bare;
    bare.setShip_name(QStringLiteral("李娜"));
    EXPECT_EQ(PXAddressListVC::receiverLine(bare), QStringLiteral("李娜"));
    EXPECT_EQ(PXAddressListVC::regionLine(bare), QString());
}

TEST(AddressEditorChecks, FirstFailureInOrder)
{
    const QVariantMap chosen{{"province_id", "310000"}, {"province_name", "上海"}, {"city_id", "310100"},
                             {"city_name", "上海市"},   {"town_id", "310104"},     {"town_name", "徐汇区"}};
    const QVariantMap emptyColumns{{"province_id", ""}, {"province_name", ""}, {"city_id", ""},
                                   {"city_name", ""},   {"town_id", ""},       {"town_name", ""}};
    const struct {
        MyAddressEditView::Form form;
        QVariantMap region;
        const char *message;
    } cases[] = {
        {{}, {}, "请填写收货人姓名"},
        {{"王五", "", "", "", ""}, {}, "请选择地区"},
        // Confirming a panel whose columns are empty chooses no province.
        {{"王五", "长街1号", "200000", "13900000000", ""}, emptyColumns, "请选择地区"},
        {{"王五", "", "200000", "13900000000", ""}, chosen, "请填写街道地址"},
        {{"王五", "长街1号", "", "13900000000", ""}, chosen, "请填写邮政编码"},
        {{"王五", "长街1号", "200000", "", ""}, chosen, "请填写手机或固定电话"},
        {{"王五", "长街1号", "200000", "", "021-5555"}, chosen, ""},
        {{"王五", "长街1号", "200000", "13900000000", ""}, chosen, ""},
        // No format or length check.
        {{"王", "x", "0", "1", ""}, chosen, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(MyAddressEditView::checkMessage(c.form, c.region), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(MyAddressEditView::regionText("上海", "上海市", "徐汇区"), QStringLiteral("上海 上海市 徐汇区"));
    EXPECT_EQ(MyAddressEditView::regionText("江苏", "", "玄武区"), QStringLiteral("江苏 玄武区"));
}

TEST_F(AddressScreenTest, EveryAddressIsListedWithItsTwoLinesAndButtons)
{
    openBook();
    ASSERT_TRUE(book->addressInfo());
    ASSERT_EQ(book->tableView()->numberOfRowsInSection(0), 12);
    // All twelve rows: the table grows 50 points a row and the add button follows it.
    EXPECT_EQ(book->tableView()->frame(), QRectF(20, 20, 728, 600));
    EXPECT_EQ(book->addButton()->frame(), QRectF(292, 640, 184, 45));
    EXPECT_EQ(book->addButton()->currentTitle(), QStringLiteral("新增收货地址"));
    EXPECT_EQ(book->scrollView()->contentSize().height(), 705);
    EXPECT_EQ(book->view()->backgroundColor(), QColor(250, 250, 250));
    const struct {
        int row;
        const char *first, *second;
    } rows[] = {
        {0, "张伟  13800130001/010-65120000", "北京  北京市  东城区    东长安街1号"},
        {7, "黄强  13800130008", "江苏  苏州市    人民路1001号"},
        {11, "孙悦  13800130012", "上海  上海市  徐汇区    干将西路1188号"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        UITableViewCell *cell = row(r.row);
        ASSERT_TRUE(cell);
        EXPECT_TRUE(pxui::findByText(cell, QString::fromUtf8(r.first)));
        EXPECT_TRUE(pxui::findByText(cell, QString::fromUtf8(r.second)));
        UIButton *edit = rowButton(r.row, r.row + PXAddressListVC::kEditTagOffset);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->currentTitle(), QStringLiteral("修改"));
        EXPECT_EQ(edit->frame(), QRectF(590, 10, 65, 30));
        UIButton *remove = qobject_cast<UIButton *>(pxui::findByText(cell, QStringLiteral("删除")));
        ASSERT_TRUE(remove);
        EXPECT_EQ(remove->tag(), r.row);
        EXPECT_EQ(remove->frame(), QRectF(657, 10, 75, 30));
    }
    pxui::saveSnapshot(window.get(), QStringLiteral("address_book"));
}

TEST_F(AddressScreenTest, NoAddressShowsAnEmptyTableAndTheAddButton)
{
    MallAddressStore::of(server.get())->setAddresses(kShopper, {});
    openBook();
    EXPECT_FALSE(book->addressInfo());
    EXPECT_EQ(book->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(book->addButton()->frame(), QRectF(292, 40, 184, 45));
    EXPECT_EQ(toastText(book->view()), QString());
    EXPECT_FALSE(PXLoadingView::overlayOf(book->view()));

    // The shopper adds a first address and the reload after it fails: no list has been loaded
    // (code 2 leaves none), so the book offers the retry, whose tap lists the new address.
    MyAddressEditView *editor = openEditor(book->addButton());
    ASSERT_TRUE(editor);
    fill(editor, QStringLiteral("王五"), QStringLiteral("东长安街2号"), QStringLiteral("100010"), QString(), QStringLiteral("010-5555"));
    editor->saveAddress();   // without a region the panel opens; its confirm takes the first rows
    ASSERT_TRUE(editor->isPickerShown());
    ASSERT_TRUE(pxui::settle());
    ASSERT_TRUE(pxui::tap(editor->pickerToolView()->confirmButton()));
    server->armFault(MallFault::answer(QStringLiteral("get_address_list"), R"({"errorCode":500,"errorMsg":"服务器忙"})", 1));
    ASSERT_TRUE(pxui::tap(editor->saveButton()));
    ASSERT_TRUE(panelClosed());
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(book->view()) == QStringLiteral("服务器忙"); }, 8000));
    PXLoadingView *overlay = PXLoadingView::overlayOf(book->view());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->loadingType(), 1);
    ASSERT_TRUE(pxui::runUntil([&] { return !toastShown(book->view()); }));
    pxui::settle();
    ASSERT_TRUE(pxui::tap(book->addButton()));   // the cover takes the tap and asks again
    ASSERT_TRUE(pxui::runUntil([&] { return book->addressInfo() != nullptr; }, 8000));
    EXPECT_FALSE(PXSlideLayer::sharedLayer()->isOpen());
    EXPECT_EQ(book->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(book->view()); }));
}

TEST_F(AddressScreenTest, AFailedFirstLoadOffersARetryAndALaterFailureKeepsTheList)
{
    server->armFault(MallFault::answer(QStringLiteral("get_address_list"), R"({"errorCode":500,"errorMsg":"服务器忙"})", 1));
    openBook();
    EXPECT_EQ(toastText(book->view()), QStringLiteral("服务器忙"));
    PXLoadingView *overlay = PXLoadingView::overlayOf(book->view());
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(pxui::tap(overlay));
    ASSERT_TRUE(pxui::runUntil([&] { return book->addressInfo() != nullptr; }, 8000));
    EXPECT_EQ(listRequests(), 2);
    EXPECT_FALSE(PXLoadingView::overlayOf(book->view()));
    EXPECT_EQ(book->tableView()->numberOfRowsInSection(0), 12);

    server->armFault(MallFault::answer(QStringLiteral("get_address_list"), R"({"errorCode":500,"errorMsg":"服务器忙"})", 1));
    book->getAddress();
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(book->view()) == QStringLiteral("服务器忙"); }));
    EXPECT_FALSE(PXLoadingView::overlayOf(book->view()));
    EXPECT_EQ(book->tableView()->numberOfRowsInSection(0), 12);
}

TEST_F(AddressScreenTest, DeletingNeedsTheConfirmationAndKeepsTheListWhenRefused)
{
    openBook();
    ASSERT_TRUE(pxui::tap(rowButton(2, 2)));
    ASSERT_TRUE(answerAlert(QStringLiteral("取消")));
    pxui::runFor(200);
    EXPECT_EQ(server->requestCount(QStringLiteral("delete_address_new")), 0);

    server->armFault(MallFault::answer(QStringLiteral("delete_address_new"), R"({"errorCode":1,"errorMsg":"删除失败"})", 1));
    ASSERT_TRUE(pxui::tap(rowButton(2, 2)));
    ASSERT_TRUE(answerAlert(QStringLiteral("确定")));
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(book->view()) == QStringLiteral("删除失败"); }));
    EXPECT_EQ(book->tableView()->numberOfRowsInSection(0), 12);
    EXPECT_EQ(listRequests(), 1);

    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("delete_address_new"), 1));
    ASSERT_TRUE(pxui::tap(rowButton(2, 2)));
    ASSERT_TRUE(answerAlert(QStringLiteral("确定")));
    EXPECT_EQ(toastText(book->view()), PXAddressListVC::kDeletingText);
    ASSERT_TRUE(pxReleaseHeldAnswers(*server));
    ASSERT_TRUE(pxui::runUntil([&] { return book->tableView() && book->tableView()->numberOfRowsInSection(0) == 11; }, 8000));
    EXPECT_EQ(sentParam(QStringLiteral("delete_address_new"), QStringLiteral("address_id")), QStringLiteral("5003"));
    EXPECT_EQ(toastText(book->view()), QString());   // the list's answer ends the spinner
    EXPECT_EQ(book->addButton()->frame().y(), 20 + 550 + 20);
}

TEST_F(AddressScreenTest, AddingChecksTheFormPicksARegionAndReloadsTheBook)
{
    openBook();
    MyAddressEditView *editor = openEditor(book->addButton());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->frame().size(), QSizeF(512, 748));
    EXPECT_EQ(editor->titleLbl()->text(), QStringLiteral("新增收货地址"));
    const QList<UITextField *> fields{editor->receiverTextField(),     editor->regionTextField(), editor->addressDetailTextField(),
                                      editor->postcodeTextField(),     editor->mobileTextField(), editor->telTextField()};
    for (int i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fields[i]->superview()->frame(), QRectF(20, 20 + 50 * i, 472, 40));
        EXPECT_EQ(fields[i]->frame(), QRectF(100, 10, 362, 20));
    }
    EXPECT_EQ(editor->saveButton()->frame().size(), QSizeF(184, 40));

    // An empty form stops at the receiver; spaces count as empty.
    editor->receiverTextField()->setText(QStringLiteral("   "));
    editor->saveAddress();
    EXPECT_EQ(toastText(editor), QStringLiteral("请填写收货人姓名"));
    EXPECT_FALSE(editor->isPickerShown());
    // With a receiver, the missing region opens the panel.
    editor->receiverTextField()->setText(QStringLiteral("王五"));
    editor->saveAddress();
    EXPECT_EQ(toastText(editor), QStringLiteral("请选择地区"));
    EXPECT_TRUE(editor->isPickerShown());
    ProductRegionPicker *panel = editor->pickerToolView();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->provinceArray().first().addressName, QStringLiteral("北京"));
    EXPECT_EQ(panel->cityArray().first().addressName, QStringLiteral("北京市"));
    EXPECT_EQ(panel->townArray().size(), 3);
    ASSERT_TRUE(pxui::settle());
    EXPECT_EQ(panel->frame(), QRectF(0, 748 - 261, 512, 261));

    // Another province brings its cities and the districts of its first city, rows at 0.
    choose(editor, 2, 2);
    int shanghai = -1;
    for (int i = 0; i < panel->provinceArray().size(); ++i)
        if (panel->provinceArray().at(i).addressId == QStringLiteral("310000"))
            shanghai = i;
    ASSERT_GE(shanghai, 0);
    choose(editor, 0, shanghai);
    EXPECT_EQ(panel->addressPickerView()->selectedRowInComponent(2), 0);
    EXPECT_EQ(panel->cityArray().first().addressId, QStringLiteral("310100"));
    choose(editor, 2, 1);
    pxui::saveSnapshot(window.get(), QStringLiteral("address_editor_picker"));
    ASSERT_TRUE(pxui::tap(panel->confirmButton()));
    EXPECT_EQ(editor->regionTextField()->text(), QStringLiteral("上海 上海市 浦东新区"));
    EXPECT_EQ(editor->selectRegionDict().value("town_id").toString(), QStringLiteral("310115"));
    EXPECT_TRUE(editor->addressDetailTextField()->isFirstResponder());
    EXPECT_FALSE(editor->isPickerShown());

    fill(editor, QStringLiteral(" 王五 "), QStringLiteral("世纪大道 1&2号"), QStringLiteral("200120"), QString(), QStringLiteral("021-5555"));
    editor->saveAddress();
    ASSERT_TRUE(panelClosed());
    ASSERT_TRUE(pxui::runUntil([&] { return book->tableView() && book->tableView()->numberOfRowsInSection(0) == 13; }, 8000));
    const auto r = server->lastRequest(QStringLiteral("add_address_new"));
    ASSERT_TRUE(r);
    const struct {
        const char *key, *value;
    } sent[] = {{"province_id", "310000"}, {"city_id", "310100"},   {"region_id", "310115"}, {"quarter_id", ""},
                {"address_detail", "世纪大道 1&2号"}, {"receiver_name", "王五"}, {"postcode", "200120"},
                {"mobile", ""},            {"tel", "021-5555"},     {"id_card", ""}};
    for (const auto &s : sent) {
        SCOPED_TRACE(s.key);
        EXPECT_TRUE(r->hasParam(QString::fromLatin1(s.key)));
        EXPECT_EQ(r->param(QString::fromLatin1(s.key)), QString::fromUtf8(s.value));
    }
    // The reloaded table makes its rows in its next layout pass.
    ASSERT_TRUE(pxui::settle());
    EXPECT_TRUE(pxui::findByText(book->view(), QStringLiteral("王五  021-5555")));
    EXPECT_TRUE(pxui::findByText(book->view(), QStringLiteral("上海  上海市  浦东新区    世纪大道 1&2号")));
}

TEST_F(AddressScreenTest, ModifyingKeepsWhatTheFormDoesNotShow)
{
    QList<boost::json::object> list = MallAddressStore::of(server.get())->addresses(kShopper);
    list[3]["quarter_id"] = "310104001";
    list[3]["id_card"] = "310104199001011234";
    MallAddressStore::of(server.get())->setAddresses(kShopper, list);
    openBook();
    MyAddressEditView *editor = openEditor(rowButton(3, 3 + PXAddressListVC::kEditTagOffset));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->titleLbl()->text(), QStringLiteral("修改收货地址"));
    EXPECT_EQ(editor->receiverTextField()->text(), QStringLiteral("刘洋"));
    EXPECT_EQ(editor->regionTextField()->text(), QStringLiteral("上海 上海市 徐汇区"));
    EXPECT_EQ(editor->telTextField()->text(), QStringLiteral("010-65120003"));
    EXPECT_EQ(editor->selectRegionDict().size(), 6);

    // The region as it was: the address's own sub-district goes back, the card is not sent.
    editor->postcodeTextField()->setText(QStringLiteral("200030"));
    editor->saveAddress();
    ASSERT_TRUE(panelClosed());
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("get_address_list")) == 2; }, 8000));
    auto r = server->lastRequest(QStringLiteral("modify_address_new"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->param(QStringLiteral("address_id")), QStringLiteral("5004"));
    EXPECT_EQ(r->param(QStringLiteral("region_id")), QStringLiteral("310104"));
    EXPECT_EQ(r->param(QStringLiteral("quarter_id")), QStringLiteral("310104001"));
    EXPECT_FALSE(r->hasParam(QStringLiteral("id_card")));
    auto stored = MallAddressStore::of(server.get())->addresses(kShopper).at(3);
    EXPECT_EQ(stored.at("id_card").as_string(), "310104199001011234");
    EXPECT_EQ(stored.at("quarter_id").as_string(), "310104001");
    EXPECT_EQ(stored.at("ship_zip").as_string(), "200030");
    pxui::settle(3000);

    // A new region drops the old sub-district.
    editor = openEditor(rowButton(3, 3 + PXAddressListVC::kEditTagOffset));
    ASSERT_TRUE(editor);
    editor->showPickerView();
    choose(editor, 0, 0);
    editor->saveRegionInfo();
    editor->saveAddress();
    ASSERT_TRUE(panelClosed());
    ASSERT_TRUE(pxui::runUntil([&] { return server->requestCount(QStringLiteral("modify_address_new")) == 2; }, 8000));
    r = server->lastRequest(QStringLiteral("modify_address_new"));
    EXPECT_EQ(r->param(QStringLiteral("province_id")), QStringLiteral("110000"));
    EXPECT_EQ(r->param(QStringLiteral("region_id")), QStringLiteral("110101"));
    EXPECT_TRUE(r->hasParam(QStringLiteral("quarter_id")));
    EXPECT_EQ(r->param(QStringLiteral("quarter_id")), QString());
    EXPECT_FALSE(r->hasParam(QStringLiteral("id_card")));
}

TEST_F(AddressScreenTest, ReturnKeysMoveThroughTheFormInTheirOrder)
{
    openBook();
    MyAddressEditView *editor = openEditor(book->addButton());
    ASSERT_TRUE(editor);
    // Beginning to edit the region opens the panel instead of the keyboard.
    EXPECT_FALSE(editor->regionTextField()->becomeFirstResponder());
    EXPECT_TRUE(editor->isPickerShown());
    // Any other field closes it.
    EXPECT_TRUE(editor->receiverTextField()->becomeFirstResponder());
    EXPECT_FALSE(editor->isPickerShown());
    EXPECT_FALSE(editor->textFieldShouldReturn(editor->receiverTextField()));
    EXPECT_TRUE(editor->isPickerShown());
    const struct {
        UITextField *from, *to;
    } moves[] = {
        {editor->addressDetailTextField(), editor->postcodeTextField()},
        {editor->postcodeTextField(), editor->telTextField()},
        {editor->telTextField(), editor->mobileTextField()},
    };
    for (const auto &m : moves) {
        EXPECT_FALSE(editor->textFieldShouldReturn(m.from));
        EXPECT_TRUE(m.to->isFirstResponder());
    }
    // The mobile field's return saves: the empty form's first failure.
    EXPECT_FALSE(editor->textFieldShouldReturn(editor->mobileTextField()));
    EXPECT_EQ(toastText(editor), QStringLiteral("请填写收货人姓名"));
    // Dragging the form takes the keyboard away.
    editor->postcodeTextField()->becomeFirstResponder();
    editor->scrollViewWillBeginDragging(editor->scrollView());
    EXPECT_FALSE(editor->postcodeTextField()->isFirstResponder());
}

TEST_F(AddressScreenTest, EmptyRegionColumnsDoNotPassAndCloseSendsNothing)
{
    ASSERT_TRUE(pxReplaceRegionTable({}));
    openBook();
    MyAddressEditView *editor = openEditor(book->addButton());
    ASSERT_TRUE(editor);
    fill(editor, QStringLiteral("王五"), QStringLiteral("长街1号"), QStringLiteral("200000"), QStringLiteral("13900000000"), QString());
    editor->showPickerView();
    EXPECT_TRUE(editor->pickerToolView()->provinceArray().isEmpty());
    editor->saveRegionInfo();
    EXPECT_EQ(editor->selectRegionDict().value("province_id").toString(), QString());
    editor->saveAddress();
    EXPECT_EQ(toastText(editor), QStringLiteral("请选择地区"));
    // The close button after a failed save: nothing sent, the book not reloaded.
    editor->cancel();
    ASSERT_TRUE(panelClosed());
    pxui::runFor(200);
    EXPECT_EQ(server->requestCount(QStringLiteral("add_address_new")), 0);
    EXPECT_EQ(listRequests(), 1);
}

TEST_F(AddressScreenTest, ARefusedSaveKeepsThePanelOpen)
{
    openBook();
    server->armFault(MallFault::answer(QStringLiteral("modify_address_new"), R"({"errorCode":1,"errorMsg":"请填写详细地址"})", 1));
    MyAddressEditView *editor = openEditor(rowButton(0, PXAddressListVC::kEditTagOffset));
    ASSERT_TRUE(editor);
    editor->saveAddress();
    ASSERT_TRUE(pxui::runUntil([&] { return toastText(editor) == QStringLiteral("请填写详细地址"); }, 8000));
    EXPECT_TRUE(PXSlideLayer::sharedLayer()->isOpen());
    EXPECT_EQ(listRequests(), 1);
}

namespace {

struct AddressBookOwnerSpy : public QObject, public UITableViewCellAddressBookOwner {
    void modifyAddress(const QVariantMap &address) override { modified.append(address); }
    void deleteAddress(const QVariantMap &address) override { deleted.append(address); }
    QList<QVariantMap> modified;
    QList<QVariantMap> deleted;
};

} // namespace

TEST(AddressBookRow, HandsTheAddressToItsOwner)
{
    const QVariantMap address{{QStringLiteral("addr_id"), QStringLiteral("301")},
                              {QStringLiteral("receiver_name"), QStringLiteral("张晓")},
                              {QStringLiteral("region"), QStringLiteral("北京 朝阳区")},
                              {QStringLiteral("mobile"), QStringLiteral("13800138000")}};
    auto owner = std::make_unique<AddressBookOwnerSpy>();
    UITableViewCellAddressBook row;
    row.setPxAddressBook(address);
    EXPECT_EQ(row.labelReceiverName()->text(), QStringLiteral("张晓"));
    EXPECT_EQ(row.labelRegion()->text(), QStringLiteral("北京 朝阳区"));
    EXPECT_EQ(row.labelTel()->text(), QString());
    row.editAction();   // no owner yet: nothing happens
    row.setSuperViewController(owner.get());
    row.buttonedit()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    row.buttondel()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_EQ(owner->modified.size(), 1);
    EXPECT_EQ(owner->modified.first(), address);
    ASSERT_EQ(owner->deleted.size(), 1);
    EXPECT_EQ(owner->deleted.first(), QVariantMap({{QStringLiteral("address_id"), QStringLiteral("301")}}));
    row.buttonhiden();
    EXPECT_TRUE(row.buttonedit()->isHidden());
    EXPECT_TRUE(row.buttondel()->isHidden());
    row.buttonedit()->setEnabled(false);
    row.setSelected(true, false);
    EXPECT_TRUE(row.buttonedit()->isEnabled());
    // An owner that has gone is not called.
    owner.reset();
    row.deleteAction();
    EXPECT_EQ(row.superViewController(), nullptr);
}

TEST_F(AddressScreenTest, TheBookShowsTheLoadingStateUntilItsFirstAnswer)
{
    server->armFault(MallFault::delay(MallFault::kHeld, QStringLiteral("get_address_list"), 1));
    book = place(new PXAddressListVC(), MyPeloraViewController::kChildFrame);
    ASSERT_TRUE(pxui::runUntil([&] { return listRequests() == 1; }, 8000));
    EXPECT_TRUE(PXLoadingView::overlayOf(book->view()));
    server->releaseHeldAnswers();
    ASSERT_TRUE(pxui::runUntil([&] { return !book->isLoading(); }, 8000));
    EXPECT_TRUE(pxui::runUntil([&] { return !PXLoadingView::overlayOf(book->view()); }));
    EXPECT_EQ(book->tableView()->numberOfRowsInSection(0), 12);
    // A reload over the listed addresses keeps them in view.
    book->getAddress();
    EXPECT_FALSE(PXLoadingView::overlayOf(book->view()));
    ASSERT_TRUE(pxui::runUntil([&] { return !book->isLoading(); }, 8000));
}

// The wheel over the editor as a shopper with a mouse turns it: notches past the end of the form
// leave the field being typed in with its focus and its text; notches past the last row of each
// column of the region panel leave the chosen province, city and district as they are.
TEST_F(AddressScreenTest, TheWheelPastTheEndsKeepsTheFocusAndTheChosenRegion)
{
    openBook();
    MyAddressEditView *editor = openEditor(book->addButton());
    ASSERT_TRUE(editor);
    UITextField *street = editor->addressDetailTextField();
    ASSERT_TRUE(pxui::tap(street));
    ASSERT_TRUE(pxui::runUntil([&] { return street->isFirstResponder(); }));
    QTest::keyClicks(street->lineEdit(), QStringLiteral("ab"));
    for (int i = 0; i < 3; ++i)
        pxui::wheelAt(window.get(), pxui::centerOf(editor->scrollView()), -1);
    pxui::settle();
    EXPECT_TRUE(street->isFirstResponder());
    EXPECT_TRUE(street->lineEdit()->hasFocus()) << "the caret stays in the field";
    // Typed where the keyboard's keys go, as the shopper types.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cd"));
    EXPECT_EQ(street->text(), QStringLiteral("abcd"));

    // The last province, its last city and its last district, each at the end of its column.
    editor->showPickerView();
    ASSERT_TRUE(pxui::settle());
    ProductRegionPicker *panel = editor->pickerToolView();
    UIPickerView *picker = panel->addressPickerView();
    choose(editor, 0, int(panel->provinceArray().size()) - 1);
    choose(editor, 1, int(panel->cityArray().size()) - 1);
    choose(editor, 2, int(panel->townArray().size()) - 1);
    const QString chosen = panel->provinceArray().last().addressName + QLatin1Char(' ') + panel->cityArray().last().addressName
                           + QLatin1Char(' ') + panel->townArray().last().addressName;
    ASSERT_TRUE(pxui::settle());
    for (int component = 0; component < 3; ++component) {
        SCOPED_TRACE(component);
        UIScrollView *column = picker->scrollViewForComponent(component);
        for (int i = 0; i < 3; ++i)
            pxui::wheelAt(window.get(), pxui::centerOf(column), -1);
        ASSERT_TRUE(pxui::runUntil([&] { return !column->isDecelerating(); }));
        ASSERT_TRUE(pxui::settle());
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(picker->selectedRowInComponent(c), picker->numberOfRowsInComponent(c) - 1) << "column " << c;
    }
    ASSERT_TRUE(pxui::tap(panel->confirmButton()));
    EXPECT_EQ(editor->regionTextField()->text(), chosen);
}
