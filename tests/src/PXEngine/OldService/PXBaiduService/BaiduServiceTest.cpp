// The conversion ping against the local mall's stand-in of the advertising network: what the
// query carries (and what it never carries), read back through the server's control path.

#include "PXEngine/OldService/PXBaiduService/PXBaiduService.h"
#include "platform/services/ASIdentifierManager.h"
#include "src/PXEngine/MallEngineTest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

class BaiduServiceTest : public MallEngineTest
{
protected:
    // The conversion queries the server kept, asked over its control path.
    QStringList recordedQueries()
    {
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(server->controlUrl() + QStringLiteral("/dz-zb"))));
        EXPECT_TRUE(pxRunLoopUntil([&] { return reply->isFinished(); }, 8000));
        const PXJson answer = PXJson::parse(reply->readAll());
        reply->deleteLater();
        QStringList queries;
        for (const PXJson &q : answer["queries"].elements())
            queries << q.toString();
        return queries;
    }
};

TEST_F(BaiduServiceTest, ThePingCarriesNoIdentifierAndNoAddress)
{
    env().setSetting(PXBaiduService::kPXBaiduHostSetting, server->baseUrl());
    env().setSetting(PXBaiduService::kPXBaiduPackageSetting, QStringLiteral("com.example.pad"));
    EXPECT_TRUE(PXBaiduService::macaddress().isEmpty());
    EXPECT_TRUE(ASIdentifierManager::sharedManager()->advertisingIdentifierText().isEmpty());
    EXPECT_EQ(ASIdentifierManager::availability(), QStringLiteral("not available here"));

    PXBaiduService ping;
    ping.sendBaiduData();
    ASSERT_TRUE(pxRunLoopUntil([&] { return ping.isFinished(); }, 8000));
    EXPECT_EQ(recordedQueries(), QStringList{QStringLiteral("type=12&pk=com.example.pad&idfa=&mac=")});
    EXPECT_EQ(ping.url(), server->baseUrl() + QStringLiteral("/dz.zb?type=12&pk=com.example.pad&idfa=&mac="));
    EXPECT_EQ(ping.data()["status"].intValue(), 0);
    EXPECT_TRUE(ping.data().isObject());

    // Up to system version 7.0 the identifier part is left out, its "&" kept.
    EXPECT_EQ(PXBaiduService::pingQuery(7.0), QStringLiteral("type=12&pk=com.example.pad&&mac="));
}

TEST_F(BaiduServiceTest, WithoutAHostNothingIsSent)
{
    env().setSetting(PXBaiduService::kPXBaiduHostSetting, QString(QLatin1String("")));
    PXBaiduService ping;
    ping.sendBaiduData();
    pxRunLoopFor(100);
    EXPECT_TRUE(ping.url().isEmpty());
    EXPECT_TRUE(recordedQueries().isEmpty());
}
