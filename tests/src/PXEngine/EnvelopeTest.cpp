/*
 * Tests the request envelope that PXOldService builds, along with the escaping, port, identifier,
 * version and start-up helpers it relies on. The envelope is the prefix, the action, the client
 * kind and version, the escaped parameters, the signature, the union id and, optionally, the
 * permanent id and token. Each fixture test starts from EngineTest's world: the clock stands at
 * kNow plus 250 ms, the stored identifier, prefix, version 3.4.5, union P-299880m and client kind
 * "ipad" are set, and the user is signed out. Expected URLs are built with the independent sign()
 * reference, so a wrong digest in the service cannot also make its own expectation. Tests change
 * shared singletons (preferences, PXUserInfo, PXMessageCenter), and TearDown resets the clock, the
 * cached identifier, the h5 status and the token.
 */
#include "EngineTestSupport.h"

#include "PXEngine/OldService/PXService/PXOldService.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXPropertyList.h"

#include <QDir>

#include <thread>
#include <vector>

namespace {

// Each test builds its own service, so the action name, parameters and cache key it records come
// only from that test's calls.
std::shared_ptr<PXOldService> newService()
{
    return std::make_shared<PXOldService>(static_cast<QObject *>(nullptr), PXServiceAction());
}

} // namespace

class EnvelopeTest : public EngineTest
{
protected:
    // Expected signing tail at kNow: udid, the MD5 time_code of "action,1700000000,salt,udid",
    // then the timestamp in whole seconds. The fixed clock is 1700000000250 ms, so the 250 ms must
    // be dropped to match. The default salt is the one SetUp stores for the "ipad" client kind.
    QString signature(const QString &action, const QString &salt = QStringLiteral("Qm7rTz4k"))
    {
        return QStringLiteral("&udid=") + kUdid + QStringLiteral("&time_code=") + sign(action, kNow, salt, kUdid) +
               QStringLiteral("&timestamp=") + QString::number(kNow);
    }
};

TEST_F(EnvelopeTest, EnvelopeIsByteExactAcrossTheOptionalPieces)
{
    struct Case {
        const char *name;
        QString params;
        // A null value removes the key, while any text, even one character long, is stored; this
        // lets the table test the length rule.
        QString permanentId;   // stored "PermanentID" (null: none)
        quint64 h5Status;
        QString token;
        // Permanent id and token follow the union id, in that order, as the "token with h5 status
        // 1" case shows.
        QString tail;          // what follows "&union_id=P-299880m"
        QString paramsOnWire;
    };
    // Rules pinned here: the permanent id is sent only when it has at least two characters. The
    // token is sent only when the h5 status is 1 and the token is non-empty. Parameters are
    // escaped as UTF-8, but '%' followed by two hex digits is kept.
    const Case cases[] = {
        {"one parameter", QStringLiteral("&a=1"), QString(), 0, QString(), QString(), QStringLiteral("&a=1")},
        {"absent parameters", QString(), QString(), 0, QString(), QString(), QString()},
        {"one-character permanent id is not sent", QStringLiteral("&a=1"), QStringLiteral("P"), 0, QString(), QString(),
         QStringLiteral("&a=1")},
        {"two-character permanent id is sent", QStringLiteral("&a=1"), QStringLiteral("P1"), 0, QString(),
         QStringLiteral("&permanent_id=P1"), QStringLiteral("&a=1")},
        {"token with h5 status 1", QStringLiteral("&a=1"), QStringLiteral("PX12"), 1, QStringLiteral("tok"),
         QStringLiteral("&permanent_id=PX12&token_id=tok"), QStringLiteral("&a=1")},
        {"h5 status 2 sends no token", QStringLiteral("&a=1"), QString(), 2, QStringLiteral("tok"), QString(),
         QStringLiteral("&a=1")},
        {"h5 status 1 without token", QStringLiteral("&a=1"), QString(), 1, QLatin1String(""), QString(),
         QStringLiteral("&a=1")},
        {"space and Chinese text are escaped as UTF-8", QStringLiteral("&q=a b\u4E2D"), QString(), 0, QString(), QString(),
         QStringLiteral("&q=a%20b%E4%B8%AD")},
        {"the unsafe set is escaped, delimiters stay", QStringLiteral("&q=\"<>\\^`{}|&x=+,;@$!~*'()/:#?"), QString(), 0,
         QString(), QString(), QStringLiteral("&q=%22%3C%3E%5C%5E%60%7B%7D%7C&x=+,;@$!~*'()/:#?")},
        {"a lone percent sign is escaped, an existing escape is kept", QStringLiteral("&q=100%&r=%E4%B8%AD"), QString(),
         0, QString(), QString(), QStringLiteral("&q=100%25&r=%E4%B8%AD")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The key is removed explicitly so that a permanent id stored by an earlier case cannot
        // leak into a case that expects none.
        if (c.permanentId.isNull())
            defaults()->removeObjectForKey(QStringLiteral("PermanentID"));
        else
            defaults()->setObject(c.permanentId, QStringLiteral("PermanentID"));
        PXUserInfo::sharedUserInfo()->setH5LoginStatus(c.h5Status);
        PXUserInfo::sharedUserInfo()->setTokenId(c.token);
        auto service = newService();
        // Fixed order: prefix, "?action=", user_client, client_version, parameters, signature,
        // union id, then the optional tail.
        const QString expected = kPrefix + QStringLiteral("?action=get_config&user_client=ipad&client_version=3.4.5") +
                                 c.paramsOnWire + signature(QStringLiteral("get_config")) +
                                 QStringLiteral("&union_id=P-299880m") + c.tail;
        EXPECT_EQ(service->assembledUrl(QStringLiteral("get_config"), c.params), expected);
        EXPECT_EQ(service->action_name(), QStringLiteral("get_config"));
        EXPECT_EQ(service->action_param(), c.params.isNull() ? QString() : c.params);
        // QString equality treats null and empty as equal, so this line is what shows that absent
        // parameters are recorded as an empty, non-null text.
        EXPECT_FALSE(service->action_param().isNull());
    }
}

TEST_F(EnvelopeTest, AbsentActionGivesTheEmptyTextAndEmptyActionSignsWithLeadingComma)
{
    auto service = newService();
    // A null action produces no URL at all. An empty but non-null action (next line) is still
    // signed over ",1700000000,salt,udid".
    EXPECT_TRUE(service->assembledUrl(QString(), QStringLiteral("&a=1")).isEmpty());
    EXPECT_TRUE(service->action_name().isNull()) << "an absent action records nothing";
    EXPECT_EQ(service->getSyncTimestamp(QLatin1String("")),
              QStringLiteral("udid=") + kUdid + QStringLiteral("&time_code=") +
                  sign(QLatin1String(""), kNow, QStringLiteral("Qm7rTz4k"), kUdid) + QStringLiteral("&timestamp=1700000000"));
}

TEST_F(EnvelopeTest, SaltFollowsTheClientKindCaseSensitively)
{
    auto service = newService();
    // Only the exact text "ipad" selects the first salt; "iPad" and "iphone" both sign with the
    // other salt. One service serves both kinds, so the kind is read on each call.
    for (const QString &client : {QStringLiteral("iPad"), QStringLiteral("iphone")}) {
        defaults()->setObject(client, QStringLiteral("user_client"));
        EXPECT_TRUE(service->getSyncTimestamp(QStringLiteral("x")).contains(
            sign(QStringLiteral("x"), kNow, QStringLiteral("BoraFelt"), kUdid)))
            << client.toStdString();
    }
}

TEST_F(EnvelopeTest, OtherPrefixAndCacheKeyAreRecorded)
{
    auto service = newService();
    service->setNeedCache(true);
    // The given prefix replaces API_PREFIX. With caching on, the cache key is the action followed
    // by the raw parameters.
    const QString url = service->assembledUrlByApiPredix(QStringLiteral("list"), QStringLiteral("&p=2"),
                                                         QStringLiteral("http://other.test/index.php"));
    EXPECT_TRUE(url.startsWith(QStringLiteral("http://other.test/index.php?action=list&")));
    EXPECT_EQ(service->filePath(), QStringLiteral("list&p=2"));
    service->setNeedCache(false);
    // With caching off, the parameters are still recorded, but the cache key keeps its earlier
    // value.
    service->assembledUrl(QStringLiteral("other"), QStringLiteral("&p=3"));
    EXPECT_EQ(service->filePath(), QStringLiteral("list&p=2")) << "the key is recorded only while caching";
    EXPECT_EQ(service->action_param(), QStringLiteral("&p=3"));
}

TEST_F(EnvelopeTest, H5FormReplacesPrefixAndRemovesEveryActionEquals)
{
    auto service = newService();
    const QString url = service->assembledh5Url(QStringLiteral("http://shop.test/h5/shop?"),
                                                QStringLiteral("&subaction=3&shop_id=9"));
    const QString expected = QStringLiteral("http://shop.test/h5/shop??&user_client=ipad&client_version=3.4.5&sub3&shop_id=9") +
                             signature(QLatin1String("")) + QStringLiteral("&union_id=P-299880m");
    EXPECT_EQ(url, expected);

    // A prefix that the escape changes is not found again: the page base is not put in.
    defaults()->setObject(QStringLiteral("http://api.example.test/my api/index.php"), QStringLiteral("API_PREFIX"));
    // The stored prefix is escaped to "my%20api" before the search, so the raw prefix is no longer
    // found and the escaped prefix stays in the URL.
    const QString kept = service->assembledh5Url(QStringLiteral("http://shop.test/"), QString());
    EXPECT_TRUE(kept.startsWith(QStringLiteral("http://api.example.test/my%20api/index.php?&user_client=")));
}

TEST_F(EnvelopeTest, UnsignedTimeRequestsAreUnescaped)
{
    defaults()->setObject(QStringLiteral("P-1 x"), QStringLiteral("client_union"));
    // The time request carries no signature and is not escaped: "P-1 x" travels with its space,
    // and the action comes after the client fields.
    EXPECT_EQ(PXOldService::unsignedTimeUrl(QStringLiteral("get_time")),
              kPrefix + QStringLiteral("?user_client=ipad&client_version=3.4.5&action=get_time&udid=") + kUdid +
                  QStringLiteral("&union_id=P-1 x"));
}

TEST_F(EnvelopeTest, ParameterBuilderKeepsUnreservedAndWireBytesMatchTheOldEscape)
{
    // Unreserved characters pass through unchanged, while '&', '=', '+' and '/' are escaped, so a
    // value cannot split or extend the parameter list.
    EXPECT_EQ(PXOldService::param(QStringLiteral("k"), QStringLiteral("aZ09-._~")), QStringLiteral("&k=aZ09-._~"));
    EXPECT_EQ(PXOldService::param(QStringLiteral("k"), QStringLiteral("a&b=c+d/e")), QStringLiteral("&k=a%26b%3Dc%2Bd%2Fe"));
    // Other characters are their UTF-8 bytes escaped, whether alone, in runs, or beyond 16 bits.
    for (const QString &v : {QStringLiteral("红"), QStringLiteral("a红色b é"), QStringLiteral("😀x😀"),
                             QString(), QStringLiteral("")}) {
        // Builds the expectation byte by byte. Each UTF-8 byte becomes %XX in upper case, then the
        // ASCII letters a, b and x are put back. For example, "红" gives three escapes, and "😀"
        // (one surrogate pair in QString) gives four. A null or empty text gives an empty result.
        QString expected;
        for (char ch : v.toUtf8())
            expected += QStringLiteral("%%1").arg(int(static_cast<unsigned char>(ch)), 2, 16, QLatin1Char('0')).toUpper();
        expected.replace(QStringLiteral("%61"), QStringLiteral("a")).replace(QStringLiteral("%62"), QStringLiteral("b"));
        expected.replace(QStringLiteral("%78"), QStringLiteral("x"));
        EXPECT_EQ(PXOldService::percentEncoded(v), expected) << qPrintable(v);
    }
    // Values without reserved characters travel exactly as the whole-URL escape sent them.
    const QString value = QStringLiteral("红色 L");
    // The whole-URL escape keeps existing %XX escapes, and a value with no reserved characters is
    // escaped the same way by both routes. Escaping again after param() therefore yields the same
    // bytes as escaping the raw "&c=" text.
    EXPECT_EQ(PXOldService::escapeEnvelope(PXOldService::param(QStringLiteral("c"), value)),
              PXOldService::escapeEnvelope(QStringLiteral("&c=") + value));
}

TEST_F(EnvelopeTest, WholeUrlEscapeLeavesEscapesAndDelimitersAlone)
{
    // Only '%' followed by two hex digits counts as an escape. A shorter or non-hex run has its
    // '%' escaped as %25, and non-ASCII text becomes escaped UTF-8 bytes.
    struct Case {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("http://h/i.php?a=1&b=x%2Fy"), QStringLiteral("http://h/i.php?a=1&b=x%2Fy")},
        {QStringLiteral("a b"), QStringLiteral("a%20b")},
        {QStringLiteral("%2"), QStringLiteral("%252")},          // too short to be an escape
        {QStringLiteral("x%2"), QStringLiteral("x%252")},
        {QStringLiteral("%zz%41"), QStringLiteral("%25zz%41")},  // only real escapes are kept
        {QStringLiteral("红%E7"), QStringLiteral("%E7%BA%A2%E7")},
        {QStringLiteral("a\"b<c>"), QStringLiteral("a%22b%3Cc%3E")},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PXOldService::escapeEnvelope(c.in), c.out) << c.in.toStdString();
}

TEST(PortRewrite, OnlyTheApiPort82ItselfMoves)
{
    // Only a port of exactly 82 in the authority becomes the given port. This applies with or
    // without a path, query, fragment or user part, and for a bracketed IPv6 host.
    const struct {
        const char *url;
        const char *rewritten;
    } cases[] = {
        {"http://host:82/index.php?action=a", "http://host:8286/index.php?action=a"},
        {"http://host:82", "http://host:8286"},
        {"http://host:82?x=1", "http://host:8286?x=1"},
        {"https://user@host:82/p#f", "https://user@host:8286/p#f"},
        {"http://[::1]:82/index.php", "http://[::1]:8286/index.php"},
        // Other ports, no port, and "82" in the path, query or fragment stay as they are.
        {"http://host:8200/index.php", "http://host:8200/index.php"},
        {"http://host:820/index.php", "http://host:820/index.php"},
        {"http://host:182/index.php", "http://host:182/index.php"},
        {"http://host/index.php?att[]=12:8201&p=:82", "http://host/index.php?att[]=12:8201&p=:82"},
        {"http://host:9000/a:82/index.php?x=:82#:82", "http://host:9000/a:82/index.php?x=:82#:82"},
        {"http://[::82]/index.php", "http://[::82]/index.php"},
        {"index.php?u=http://host:82/", "index.php?u=http://host:82/"},
        {"", ""},
    };
    // The trace carries the input URL, so a failing case is named in the output.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(PXOldService::rewritePort(QString::fromLatin1(c.url), QStringLiteral("8286")),
                  QString::fromLatin1(c.rewritten));
    }
}

TEST_F(EnvelopeTest, DeviceIdentifierIsCachedStoredAndDigested)
{
    // With neither a stored preference nor a cached value, a new identifier is made.
    defaults()->removeObjectForKey(QStringLiteral("UDID_KEY"));
    PXMessageCenter::sharedCenter()->setVariableUDID(QString());
    const QString udid = Utilities::pxUniqueIdentifier();
    // The new identifier is 32 upper-case characters, is written to UDID_KEY and is cached in the
    // message center.
    ASSERT_EQ(udid.size(), 32);
    EXPECT_EQ(udid, udid.toUpper());
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("UDID_KEY")), udid);
    EXPECT_EQ(PXMessageCenter::sharedCenter()->variableUDID(), udid);
    // Once cached, the preference is not read again within the run.
    defaults()->setObject(QStringLiteral("OTHER"), QStringLiteral("UDID_KEY"));
    // The cached value wins over a changed preference until the cache is cleared.
    EXPECT_EQ(Utilities::pxUniqueIdentifier(), udid);
    // A new run reads the stored value.
    PXMessageCenter::sharedCenter()->setVariableUDID(QString());
    // Clearing the cache stands for a new run, which takes the stored preference as it is, even
    // when it is not 32 characters long.
    EXPECT_EQ(Utilities::pxUniqueIdentifier(), QStringLiteral("OTHER"));
}

TEST_F(EnvelopeTest, Md5IsUpperHexOfUtf8)
{
    // The digest is upper-case hex over the UTF-8 bytes, so a non-ASCII text such as "中" hashes
    // its UTF-8 form.
    EXPECT_EQ(Utilities::md5(QStringLiteral("abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(Utilities::md5(QStringLiteral("中")), QStringLiteral("AED1DFBC31703955E64806B799B67645"));
}

TEST_F(EnvelopeTest, CompareVersionTable)
{
    // The stored client_version is compared with the given text. The result is 1 when the given
    // version is newer, 0 when they are equal and -1 when the stored one is newer. Parts compare
    // as numbers, so 3.10.0 beats 3.9.9. The table also pins the mixed-length cases as they are.
    struct Case {
        const char *stored;
        const char *given;
        int expected;
    } cases[] = {{"3.4.4", "3.4.5", 1}, {"3.4.5", "3.4.5", 0}, {"3.4.6", "3.4.5", -1}, {"3.4", "3.4.5", -1},
                 {"3.4.5", "3.4", -1},  {"3.9.9", "3.10.0", 1}, {"3.4.5.9", "3.4.5", 0}};
    for (const Case &c : cases) {
        defaults()->setObject(QString::fromLatin1(c.stored), QStringLiteral("client_version"));
        EXPECT_EQ(Utilities::compareVersionStr(QString::fromLatin1(c.given)), c.expected) << c.stored << " vs " << c.given;
    }
}

TEST_F(EnvelopeTest, StartUpDefaultsKeepNewerAndOddVersions)
{
    struct Case {
        const char *stored;  // nullptr: absent
        const char *after;
    } cases[] = {{nullptr, "3.4.5"}, {"3.4.4", "3.4.5"}, {"3.5.0", "3.5.0"}, {"3.4", "3.4"}};
    for (const Case &c : cases) {
        if (c.stored)
            defaults()->setObject(QString::fromLatin1(c.stored), QStringLiteral("client_version"));
        else
            defaults()->removeObjectForKey(QStringLiteral("client_version"));
        // The union is removed before each call, so each case shows it being filled with
        // P-299880m.
        defaults()->removeObjectForKey(QStringLiteral("client_union"));
        defaults()->setObject(QStringLiteral("iphone"), QStringLiteral("user_client"));
        Utilities::initializationForiPad();
        EXPECT_EQ(defaults()->stringForKey(QStringLiteral("client_version")), QString::fromLatin1(c.after));
        EXPECT_EQ(defaults()->stringForKey(QStringLiteral("client_union")), QStringLiteral("P-299880m"));
        // A client kind that is already stored is not replaced by the iPad start-up defaults.
        EXPECT_EQ(defaults()->stringForKey(QStringLiteral("user_client")), QStringLiteral("iphone"));
    }
}

TEST_F(EnvelopeTest, PrefixListWritesTheEntryOfTheApiPrefix)
{
    QTemporaryDir bundle;
    ASSERT_TRUE(QDir(bundle.path()).mkpath(QStringLiteral("PXEngineBundle.bundle")));
    QVariantMap entry{{QStringLiteral("PUSH_PREFIX"), QStringLiteral("http://push.test/index.php")},
                      {QStringLiteral("H5_SHOP_PREFIX"), QLatin1String("")}};
    QVariantMap list{{kPrefix, entry}};
    // Writes a prefix list with one entry, keyed by the API prefix, at the path the engine bundle
    // is read from.
    ASSERT_TRUE(PXPropertyList::writeFile(bundle.filePath(QStringLiteral("PXEngineBundle.bundle/All Prefix List.plist")), list));
    const QString previous = NSBundle::mainBundle()->resourcePath();
    // Points the main bundle at the temporary directory, so this list is read instead of the
    // shipped one.
    NSBundle::mainBundle()->setResourcePath(bundle.path());
    defaults()->setObject(QStringLiteral("keep"), QStringLiteral("H5_SHOP_PREFIX"));

    Utilities::setupPrefixsWith(kPrefix);
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("PUSH_PREFIX")), QStringLiteral("http://push.test/index.php"));
    // An empty value in the entry leaves the stored preference as it was.
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("H5_SHOP_PREFIX")), QStringLiteral("keep"));

    defaults()->removeObjectForKey(QStringLiteral("API_PREFIX"));
    // With an empty prefix and no stored API_PREFIX, the production prefix is stored.
    Utilities::setupPrefixsWith(QString());
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("API_PREFIX")), Utilities::productionApiPrefix());
    EXPECT_FALSE(Utilities::productionApiPrefix().isEmpty());
    NSBundle::mainBundle()->setResourcePath(QString());
    (void)previous;
}

TEST_F(EnvelopeTest, TokenComesFromTheSignedInStateAndIsMaskedInDebugLines)
{
    PXUserInfo *user = PXUserInfo::sharedUserInfo();
    user->setH5LoginStatus(1);
    user->setTokenId(QStringLiteral("T0KEN"));
    // The state is saved first, so the file the test overwrites next is the one loadUserInfo reads
    // back.
    user->saveUserInfo();
    auto service = newService();
    EXPECT_TRUE(service->assembledUrl(QStringLiteral("cart_list_product"), QString()).endsWith(QStringLiteral("&token_id=T0KEN")));

    // The state in memory is what requests carry: a file written behind the record's back is
    // not read per request (only loadUserInfo reads it).
    ASSERT_TRUE(PXPropertyList::writeFile(PXUserInfo::stateFilePath(),
                                          QVariantMap{{QStringLiteral("TOKEN_ID"), QStringLiteral("OTHER")}}));
    // Requests take the token from memory, not from the file, so the file written behind the
    // record's back changes nothing yet.
    EXPECT_TRUE(service->assembledUrl(QStringLiteral("x"), QString()).endsWith(QStringLiteral("&token_id=T0KEN")));
    user->setTokenId(QStringLiteral("NEWER"));
    EXPECT_TRUE(service->assembledUrl(QStringLiteral("x"), QString()).endsWith(QStringLiteral("&token_id=NEWER")));
    user->loadUserInfo();
    EXPECT_TRUE(service->assembledUrl(QStringLiteral("x"), QString()).endsWith(QStringLiteral("&token_id=OTHER")));
    user->setTokenId(QStringLiteral(""));
    // An empty token drops the token_id parameter altogether, even while the h5 status stays 1.
    EXPECT_FALSE(service->assembledUrl(QStringLiteral("x"), QString()).contains(QStringLiteral("token_id")));

    // Only the values of token_id and password are masked. time_code and the other parameters stay
    // readable.
    EXPECT_EQ(PXOldService::redactedForLog(QStringLiteral("http://h/i.php?action=a&token_id=T0KEN&password=pw&time_code=AB&x=1")),
              QStringLiteral("http://h/i.php?action=a&token_id=***&password=***&time_code=AB&x=1"));
}

TEST_F(EnvelopeTest, ShippedPrefixListNamesTheMobileServiceHostOfProduction)
{
    defaults()->removeObjectForKey(QStringLiteral("API_PREFIX"));
    defaults()->removeObjectForKey(QStringLiteral("client_version"));
    // With API_PREFIX and client_version absent, the shipped list and the default version are
    // used.
    Utilities::initializationForiPad();
    const QString api = defaults()->stringForKey(QStringLiteral("API_PREFIX"));
    EXPECT_TRUE(api.endsWith(QStringLiteral("/index.php")));
    EXPECT_FALSE(defaults()->stringForKey(QStringLiteral("PUSH_PREFIX")).isEmpty());
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("client_version")), QStringLiteral("3.4.5"));
}

TEST_F(EnvelopeTest, PhoneDefaultsAndConcurrentIdentifierReads)
{
    for (const char *key : {"client_version", "client_union", "user_client"})
        defaults()->removeObjectForKey(QString::fromLatin1(key));
    // The phone defaults differ from the iPad ones in version and union, and they set the client
    // kind to "iphone".
    Utilities::initializationForiPhone();
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("client_version")), QStringLiteral("5.3.3"));
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("client_union")), QStringLiteral("537-50"));
    EXPECT_EQ(defaults()->stringForKey(QStringLiteral("user_client")), QStringLiteral("iphone"));

    // The parsing pool signs resends while the main thread builds envelopes: every thread
    // sees the same identifier.
    defaults()->removeObjectForKey(QStringLiteral("UDID_KEY"));
    PXMessageCenter::sharedCenter()->setVariableUDID(QString());
    // Slots are allocated up front, so each thread writes only its own element and the list is
    // never resized while threads run.
    QList<QString> seen(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] {
            auto s = std::make_shared<PXOldService>(static_cast<QObject *>(nullptr), PXServiceAction());
            // Each thread takes the first '&' section, "udid=" followed by the identifier, from
            // its own service.
            seen[i] = s->getSyncTimestamp(QStringLiteral("a")).section(QLatin1Char('&'), 0, 0);
        });
    // Joining every thread before reading makes all writes to the slots visible to the checks
    // below.
    for (auto &t : threads)
        t.join();
    for (const QString &udid : seen)
        EXPECT_EQ(udid, seen.first());
    // The five characters of "udid=" plus the 32-character identifier give 37; every thread must
    // match the first.
    EXPECT_EQ(seen.first().size(), 5 + 32);
}
