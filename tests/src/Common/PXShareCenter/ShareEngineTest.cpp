// The share store and the two microblog engines against the local mall's stand-ins: exchanges,
// account refreshes and their error objects, posts and the multipart upload, the faults.

#include "ShareTestSupport.h"

#include "Classes/Login/PXUserInfo.h"
#include "Common/PXShareCenter/PXSinaWeiBoEngine.h"
#include "Common/PXShareCenter/PXTCWeiBoEngine.h"
#include "platform/foundation/PXKeychain.h"
#include "platform/foundation/PXPropertyList.h"

#include <QFile>
#include <QHostAddress>

namespace {

class ShareEngineTest : public ShareTest
{
protected:
    void signInSina()
    {
        PXSinaWeiBoEngine::getAccessTokenWithCode(code(QStringLiteral("sina")));
        ASSERT_FALSE(stored().sinaAccessToken.isEmpty());
    }
    void signInTencent()
    {
        PXTCWeiBoEngine::getAccessTokenWithCode(code(QStringLiteral("tc")));
        ASSERT_FALSE(stored().tcAccessToken.isEmpty());
    }
    // A 40×30 solid-colour picture that stands in for a photo in the upload tests.
    QImage picture() const
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(200, 80, 40));
        return image;
    }
};

TEST_F(ShareEngineTest, StoreKeepsTokensInTheKeychainAndTheRestInAPrivateFile)
{
    // First run: the file exists with the six keys, all empty.
    const QVariantMap first = PXPropertyList::readFile(PXShareCenter::filePath()).toMap();
    // QVariantMap keeps its keys sorted, so the expected list must be in alphabetical order, not
    // in the order the store writes them.
    EXPECT_EQ(first.keys(), (QStringList{"sinaImage", "sinaScreenName", "sinaUid", "tcImage", "tcNick", "tcOpenid"}));
    // The mask 0x0077 keeps the group and other permission bits, so the file may grant rights to
    // its owner only.
    EXPECT_EQ(QFile::permissions(PXShareCenter::filePath()) & 0x0077, QFile::Permissions());
    signInSina();
    const QString token = stored().sinaAccessToken;
    QFile file(PXShareCenter::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The access token must appear only in the keychain; the file holds the uid and the other
    // non-secret fields.
    EXPECT_FALSE(bytes.contains(token.toUtf8()));
    EXPECT_TRUE(bytes.contains(MallOutsideStore::kSinaUid));
    const QString service = QString::fromLatin1(PXShareCenter::kKeychainService);
    const QString item = QString::fromLatin1(PXShareCenter::kKeychainAccount);
    // Uses contains rather than equality, so the keychain entry may carry more than this one
    // token.
    EXPECT_TRUE(PXKeychain::password(service, item).contains(token));
    // A new run reads both back; a file without a key reads it as empty.
    PXPropertyList::writeFile(PXShareCenter::filePath(),
                              QVariantMap{{QStringLiteral("sinaUid"), QString::fromLatin1(MallOutsideStore::kSinaUid)}});
    // The file is rewritten with only sinaUid; reloading must take the token from the keychain and
    // leave every missing key empty.
    PXShareCenter::sharedCenter()->loadData();
    EXPECT_EQ(stored().sinaAccessToken, token);
    EXPECT_EQ(stored().sinaUid, QString::fromLatin1(MallOutsideStore::kSinaUid));
    EXPECT_TRUE(stored().tcNick.isEmpty());
    // Signing out of the mall leaves the share accounts alone, in the file and in the keychain.
    PXUserInfo::sharedUserInfo()->signOutUserInfo();
    EXPECT_EQ(stored().sinaAccessToken, token);
    EXPECT_EQ(stored().sinaUid, QString::fromLatin1(MallOutsideStore::kSinaUid));
    bool found = false;
    // Passing found tells an empty answer apart from an item that is absent.
    EXPECT_TRUE(PXKeychain::password(service, item, &found).contains(token));
    EXPECT_TRUE(found);
    PXShareCenter::sharedCenter()->loadData();
    EXPECT_EQ(stored().sinaAccessToken, token);
}

TEST_F(ShareEngineTest, ExchangesFillEachServiceAndLeaveTheOtherAlone)
{
    signInSina();
    PXShareCenter::Accounts a = stored();
    EXPECT_EQ(a.sinaUid, QString::fromLatin1(MallOutsideStore::kSinaUid));
    EXPECT_EQ(a.sinaScreenName, QString::fromUtf8(MallOutsideStore::kSinaName));
    // Only the first "/50/" of the picture address becomes "/180/".
    EXPECT_TRUE(a.sinaImage.endsWith(QStringLiteral("/outside/avatar/sina/180/5712345678/50/0.png"))) << a.sinaImage.toStdString();
    EXPECT_TRUE(a.tcAccessToken.isEmpty());
    signInTencent();
    a = stored();
    EXPECT_EQ(a.tcOpenid, QString::fromLatin1(MallOutsideStore::kTcOpenid));
    EXPECT_EQ(a.tcNick, QString::fromUtf8(MallOutsideStore::kTcNick));
    EXPECT_EQ(a.tcImage, server->baseUrl() + QStringLiteral("/outside/avatar/tc/") + MallOutsideStore::kTcOpenid + "/120");
    EXPECT_EQ(a.sinaScreenName, QString::fromUtf8(MallOutsideStore::kSinaName));
    // The exchange sent the service's keys and the redirect address.
    const QList<MallRequest> requests = server->requests();
    // Takes the first recorded request that ends with Tencent's exchange path; a missing one stops
    // the test before the dereference.
    const auto exchange = std::find_if(requests.begin(), requests.end(), [](const MallRequest &r) {
        return r.path.endsWith(QLatin1String("/cgi-bin/oauth2/access_token"));
    });
    ASSERT_NE(exchange, requests.end());
    EXPECT_EQ(exchange->param(QStringLiteral("client_id")), QStringLiteral("dummy-tc_weibo_app_key"));
    EXPECT_EQ(exchange->param(QStringLiteral("client_secret")), QStringLiteral("dummy-tc_weibo_app_secret"));
    EXPECT_EQ(exchange->param(QStringLiteral("redirect_uri")), PXWeiBoEngine::redirectUri());
}

TEST_F(ShareEngineTest, TokenCheckClearsOnlyOnTheServiceErrorObject)
{
    signInSina();
    signInTencent();
    // Unreachable or unreadable answers change nothing: the stored token still counts.
    struct Case {
        const char *name;
        MallFault fault;
    };
    // Each fault kind is run in turn; SCOPED_TRACE tags failures with the case name.
    for (const Case &c : {Case{"drop", MallFault::of(MallFault::Kind::Drop)}, Case{"non-JSON", MallFault::of(MallFault::Kind::NonJson)}}) {
        SCOPED_TRACE(c.name);
        MallFault fault = c.fault;
        // The path prefix limits the fault to Sina's user lookup, so Tencent's check on the next
        // step still reaches the service.
        fault.pathPrefix = QStringLiteral("/outside/sina/2/users/show.json");
        server->armFault(fault);
        EXPECT_TRUE(PXSinaWeiBoEngine::checkAccessToken());
        EXPECT_FALSE(stored().sinaScreenName.isEmpty());
    }
    EXPECT_TRUE(PXTCWeiBoEngine::checkAccessToken());
    // An expired token: the error object empties that service's four fields only.
    outside()->expireTokens(QStringLiteral("sina"));
    EXPECT_FALSE(PXSinaWeiBoEngine::checkAccessToken());
    const PXShareCenter::Accounts a = stored();
    // All four Sina fields must be cleared together, while the Tencent token checked next stays in
    // place.
    EXPECT_TRUE(a.sinaAccessToken.isEmpty() && a.sinaUid.isEmpty() && a.sinaScreenName.isEmpty() && a.sinaImage.isEmpty());
    EXPECT_FALSE(a.tcAccessToken.isEmpty());
    outside()->expireTokens(QStringLiteral("tc"));
    EXPECT_FALSE(PXTCWeiBoEngine::checkAccessToken());
    EXPECT_TRUE(stored().tcOpenid.isEmpty() && stored().tcNick.isEmpty() && stored().tcImage.isEmpty());
}

TEST_F(ShareEngineTest, RefusedExchangesLeaveNoAccount)
{
    outside()->refuseExchanges(2);
    PXSinaWeiBoEngine::getAccessTokenWithCode(code(QStringLiteral("sina")));
    PXTCWeiBoEngine::getAccessTokenWithCode(code(QStringLiteral("tc")));
    PXSinaWeiBoEngine::getAccessTokenWithCode(QString());
    const PXShareCenter::Accounts a = stored();
    EXPECT_TRUE(a.sinaAccessToken.isEmpty() && a.sinaUid.isEmpty() && a.tcAccessToken.isEmpty() && a.tcOpenid.isEmpty());
}

TEST_F(ShareEngineTest, PostsOfEveryPictureKindReachTheService)
{
    signInSina();
    signInTencent();
    const QString token = stored().sinaAccessToken;
    // The text is already percent-escaped as the compose screen sends it; the server decodes it
    // once, giving "好 book".
    const QString status = QStringLiteral("%E5%A5%BD%20book");
    EXPECT_TRUE(PXSinaWeiBoEngine::postWeibo(status, PXWeiBoPicture(), token));
    EXPECT_TRUE(PXSinaWeiBoEngine::postWeibo(status, QStringLiteral("http://pic.example/1.jpg"), token));
    EXPECT_TRUE(PXSinaWeiBoEngine::postWeibo(status, picture(), token));
    EXPECT_FALSE(PXSinaWeiBoEngine::postWeibo(status, PXWeiBoPicture(), QStringLiteral("not-a-token")));
    // Tencent posts get an empty token argument and still succeed; the openid checked below comes
    // from the stored account.
    EXPECT_TRUE(PXTCWeiBoEngine::postWeibo(status, PXWeiBoPicture(), QString()));
    EXPECT_TRUE(PXTCWeiBoEngine::postWeibo(status, QStringLiteral("http://pic.example/1.jpg"), QString()));
    // The Tencent service takes no pictures: nothing is sent.
    EXPECT_FALSE(PXTCWeiBoEngine::postWeibo(status, picture(), QString()));

    const QList<MallOutsideStore::Post> posts = outside()->posts();
    // Five posts in this order: Sina text, Sina picture address, Sina upload, Tencent text,
    // Tencent picture address.
    ASSERT_EQ(posts.size(), 5);
    EXPECT_EQ(posts[0].path, QStringLiteral("/2/statuses/update.json"));
    // The text goes as the compose screen escaped it, read back once by the server.
    EXPECT_EQ(posts[0].params.value(QStringLiteral("status")), QStringLiteral("好 book"));
    EXPECT_EQ(posts[1].params.value(QStringLiteral("url")), QStringLiteral("http://pic.example/1.jpg"));
    EXPECT_EQ(posts[2].path, QStringLiteral("/2/statuses/upload.json"));
    EXPECT_GT(posts[2].jpegBytes, 100);
    // The upload boundary is computed for each body, not taken from the common fixed example.
    EXPECT_NE(posts[2].boundary, QByteArray("AaB03x"));
    // The upload's status field carries the text still escaped, unlike the form post at index 0.
    EXPECT_EQ(posts[2].params.value(QStringLiteral("status")), status);
    EXPECT_EQ(posts[3].path, QStringLiteral("/api/t/add"));
    EXPECT_EQ(posts[3].params.value(QStringLiteral("openid")), QString::fromLatin1(MallOutsideStore::kTcOpenid));
    EXPECT_EQ(posts[4].params.value(QStringLiteral("pic_url")), QStringLiteral("http://pic.example/1.jpg"));
}

TEST_F(ShareEngineTest, RequestFormAndUploadBody)
{
    // Pairs in key order, values as they are.
    EXPECT_EQ(PXWeiBoEngine::formText({{"uid", "1 2"}, {"access_token", "a&b"}}), QStringLiteral("access_token=a&b&uid=1 2"));
    PXWeiBoEngine::openUrl(server->baseUrl() + QStringLiteral("/outside/sina/2/users/show.json"), QStringLiteral("GET"),
                           {{"uid", "7"}, {"access_token", "t"}});
    // A GET carries the same sorted pairs as its query string.
    EXPECT_EQ(server->requests().last().query, QStringLiteral("access_token=t&uid=7"));
    // The boundary never occurs in what it separates.
    const QMap<QString, QString> pairs{{"access_token", "tok"}, {"status", "x"}};
    // A 10-byte buffer with JPEG start and end markers; the explicit length keeps any zero bytes
    // from cutting it short.
    const QByteArray jpeg("\xFF\xD8 body \xFF\xD9", 10);
    const QByteArray boundary = PXSinaWeiBoEngine::boundaryFor(pairs, jpeg);
    const QByteArray body = PXSinaWeiBoEngine::multipartBody(pairs, jpeg, boundary);
    // Two text fields plus the picture part make three opening delimiters, and the closing one
    // makes four.
    EXPECT_EQ(body.count("--" + boundary), 4);
    EXPECT_TRUE(body.endsWith("--" + boundary + "--\r\n"));
    EXPECT_TRUE(body.contains("name=\"pic\"; filename=\"image.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n" + jpeg));
    // The client address is an IPv4 address of this machine.
    const QHostAddress ip(PXTCWeiBoEngine::deviceIPAdress());
    EXPECT_EQ(ip.protocol(), QAbstractSocket::IPv4Protocol);
}

}  // namespace
