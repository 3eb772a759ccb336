#pragma once

// The second personal centre's world: the order tests' world (a local mall, shopper 10001
// signed in) on a window with a root screen, a clean usage log, and stand-in screens for the
// panels other areas build, registered by name for one test.

#include "Classes/Main/PXScreenFactory.h"
#include "Common/UserLog/UserOperateLog.h"
#include "src/Classes/MyPelora/OrderScreenTestSupport.h"

#include <QStringList>

// A screen another area builds; tests only see that it was made and shown.
class SecondCentreStandIn : public UIViewController
{
public:
    explicit SecondCentreStandIn(const QString &name) : name_(name) {}
    QString name() const { return name_; }

private:
    QString name_;
};

class SecondCentreTest : public OrderScreenTest
{
protected:
    void SetUp() override
    {
        OrderScreenTest::SetUp();
        UserOperateLog::ClearData();
    }
    void TearDown() override
    {
        OrderScreenTest::TearDown();
        // The real makers come back for the next test.
        for (const QString &name : standIns_)
            PXScreenFactory::unregisterScreen(name);
        if (!standIns_.isEmpty())
            PXScreenCatalog::registerAll();
    }
    // Makes `name` a stand-in screen for this test.
    void standIn(const QString &name)
    {
        PXScreenFactory::registerScreen(name, [name](const QVariantMap &) -> UIViewController * { return new SecondCentreStandIn(name); });
        standIns_.append(name);
    }
    // How many usage lines carry the operate code and event number.
    static int logged(int code, int event)
    {
        const QString head = QStringLiteral("[%1][%2]").arg(code).arg(event);
        return int(UserOperateLog::GetLogData().count(head));
    }
    // The reco answer of `n` products (ids 1001 ...), or one without "products" (n < 0).
    static QByteArray recoAnswer(int n)
    {
        if (n < 0)
            return R"({"page":{"page":"1","pagesize":"100","total_num":"0"}})";
        QByteArray products;
        for (int i = 0; i < n; ++i)
            products += (i ? "," : "") + QStringLiteral(R"({"px_id":"%1","name":"商品%1","pxprice":"%2.00","img_url":""})")
                                             .arg(1001 + i).arg(10 + i).toUtf8();
        return R"({"page":{"page":"1","pagesize":"100"},"products":[)" + products + "]}";
    }

private:
    QStringList standIns_;
};
