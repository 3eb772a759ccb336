#include "Classes/Home/PXCmsInfo.h"
#include "PXEngine/Utilities/Utilities.h"
#include "platform/foundation/PXClock.h"
#include "platform/foundation/PXPaths.h"
#include "platform/foundation/PXReachability.h"
#include "support/PXTestSupport.h"

#include <QFile>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

PXCmsInfo pageWith(std::initializer_list<const char *> ids)
{
    PXCmsInfo info;
    for (const char *id : ids) {
        auto c = std::make_shared<Compo>();
        c->setComponent_id(QString::fromLatin1(id));
        info.addCompo(c);
    }
    return info;
}

QDateTime local(int y, int m, int d, int h = 12, int mi = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi), Qt::LocalTime);
}

} // namespace

class HelpersUtilitiesTest : public PXTestCase
{
};

TEST_F(HelpersUtilitiesTest, TheRetinaTabletTakesOneKnownPath)
{
    EXPECT_EQ(Utilities::chooseImageSize(), QStringLiteral("e"));
    EXPECT_EQ(Utilities::chooseImageSizeForCMS(), QStringLiteral("e"));
    EXPECT_EQ(Utilities::chooseImageSizeRegardlessOfSmallImageModel(), QStringLiteral("e"));
    EXPECT_EQ(Utilities::chooseImageSizeForProductlist(), QStringLiteral("e"));
    EXPECT_TRUE(Utilities::checkIsIPad());
    EXPECT_TRUE(Utilities::checkIsHighScreenPad());
    EXPECT_FALSE(Utilities::isIphone());
    EXPECT_FALSE(Utilities::isIphone3GSOrBefore());
    EXPECT_FALSE(Utilities::isIphone6OrAfter());
    EXPECT_FALSE(Utilities::isIphone6P());

    // Small-image mode changes nothing on a tablet.
    EXPECT_EQ(Utilities::getSmallImageModelue(), QStringLiteral("NO"));
    Utilities::openSmallImageModelue(QStringLiteral("YES"));
    EXPECT_EQ(Utilities::chooseImageSize(), QStringLiteral("e"));
    PXReachability::shared()->setForcedStatus(PXReachability::ReachableViaWiFi);
    const QString url = QStringLiteral("http://img.example.test/p/1_b.jpg");
    EXPECT_EQ(Utilities::replaceBigImageToSmall(url), url);
    PXReachability::shared()->clearForcedStatus();
    Utilities::openSmallImageModelue(QStringLiteral("NO"));
    EXPECT_EQ(Utilities::replaceBigImageToSmall(url), url);
}

TEST_F(HelpersUtilitiesTest, HexColours)
{
    struct Case {
        const char *text;
        QColor expected;
    } cases[] = {
        {"#ff8800", QColor(255, 136, 0)},   {"  #FF8800 \n", QColor(255, 136, 0)}, {"ff8800", QColor(255, 136, 0)},
        {"#f80", QColor(Qt::white)},        {"0xff8800", QColor(Qt::white)},       {"", QColor(Qt::white)},
        {"##ff8800", QColor(Qt::white)},    {"000000", QColor(0, 0, 0)},           {"ZZ10FF", QColor(0, 16, 255)},
    };
    for (const Case &c : cases) {
        const QColor got = Utilities::colorWithHexString(QString::fromUtf8(c.text));
        EXPECT_EQ(got.rgb(), c.expected.rgb()) << c.text;
        EXPECT_EQ(got.alpha(), 255) << c.text;
    }
}

TEST_F(HelpersUtilitiesTest, PromotionTextsDocumentsAndDigests)
{
    EXPECT_EQ(Utilities::promotionTextForType(QStringLiteral("28")), QStringLiteral("换购"));
    EXPECT_EQ(Utilities::promotionTextForType(QString()), QString(""));
    EXPECT_FALSE(Utilities::promotionTextForType(QString()).isNull());
    EXPECT_TRUE(Utilities::promotionTextForType(QStringLiteral("no-such-type")).isNull());

    EXPECT_EQ(Utilities::getDocument(QStringLiteral("/var/x/y/PXUserInfo.plist")),
              PXPaths::documentsDirectory() + "/PXUserInfo.plist");
    EXPECT_EQ(Utilities::getDocument(QStringLiteral("a.txt")), PXPaths::documentsDirectory() + "/a.txt");

    // A file longer than one 256-byte piece.
    const QString path = PXPaths::temporaryDirectory() + "/md5.bin";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray bytes = QByteArray(1000, 'x') + "tail";
    f.write(bytes);
    f.close();
    EXPECT_EQ(Utilities::fileMD5(path),
              QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    EXPECT_EQ(Utilities::fileMD5(path + ".missing"), QStringLiteral("ERROR GETTING FILE MD5"));
    EXPECT_EQ(Utilities::getNSDataMd5(QByteArray("abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
}

TEST_F(HelpersUtilitiesTest, SortAndCartIds)
{
    const QVariantList sorted =
        Utilities::sortArray({QStringLiteral("10"), 2, QStringLiteral("9"), QStringLiteral("-1"), QStringLiteral("3abc")});
    QStringList texts;
    for (const QVariant &v : sorted)
        texts << v.toString();
    EXPECT_EQ(texts, (QStringList{"-1", "2", "3abc", "9", "10"}));

    PXClock::setFixed(local(2026, 12, 12, 21, 5).toMSecsSinceEpoch());
    static const QRegularExpression shape(QStringLiteral("^20261212210500[1-9][0-9]{2}$"));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(shape.match(Utilities::gen_cart_id()).hasMatch());
    PXClock::useSystemClock();
}

TEST_F(HelpersUtilitiesTest, CmsPageChecks)
{
    const PXCmsInfo empty;
    EXPECT_TRUE(Utilities::isContainBtnCompo(&empty));
    EXPECT_TRUE(Utilities::isContainHtmlCompo(&empty));
    EXPECT_TRUE(Utilities::isContainProductListCompo(&empty));
    EXPECT_EQ(Utilities::indexForCompo(&empty, QStringLiteral("10")), 100);

    const PXCmsInfo page = pageWith({"155", "21", "18", "22", "21"});
    EXPECT_TRUE(Utilities::isContainBtnCompo(&page));
    EXPECT_TRUE(Utilities::isContainHtmlCompo(&page));
    EXPECT_TRUE(Utilities::isContainProductListCompo(&page));
    EXPECT_EQ(Utilities::indexForCompo(&page, QStringLiteral("21")), 1);
    EXPECT_EQ(Utilities::indexForCompo(&page, QStringLiteral("98")), 100);

    const PXCmsInfo other = pageWith({"155", "98"});
    EXPECT_FALSE(Utilities::isContainBtnCompo(&other));
    EXPECT_FALSE(Utilities::isContainHtmlCompo(&other));
    EXPECT_FALSE(Utilities::isContainProductListCompo(&other));
}

TEST_F(HelpersUtilitiesTest, DayComparisonsAndTheWeek)
{
    EXPECT_TRUE(Utilities::isSameDay(local(2026, 12, 12, 0, 1), local(2026, 12, 12, 23, 59)));
    EXPECT_FALSE(Utilities::isSameDay(local(2026, 12, 12), local(2025, 12, 12)));
    EXPECT_TRUE(Utilities::isYesterDay(local(2026, 3, 1, 10), local(2026, 2, 28, 23)));
    EXPECT_FALSE(Utilities::isYesterDay(local(2026, 3, 1, 10), local(2026, 3, 1, 1)));
    EXPECT_TRUE(Utilities::isDayBeforeYesterDay(local(2026, 1, 1, 10), local(2025, 12, 30, 8)));

    const QDateTime d = Utilities::dateFromString(QStringLiteral("2026-12-12 21:05:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(d, local(2026, 12, 12, 21, 5));
    EXPECT_EQ(Utilities::stringFromDate(d, QStringLiteral("yyyyMMdd")), QStringLiteral("20261212"));

    // 2026-12-09 is a Wednesday; its week starts on Monday the 7th.
    const QDateTime wednesday = local(2026, 12, 9, 15);
    EXPECT_EQ(Utilities::getDateStringInCurDateWeek(wednesday, local(2026, 12, 7, 0, 0)), QStringLiteral("星期一"));
    EXPECT_EQ(Utilities::getDateStringInCurDateWeek(wednesday, local(2026, 12, 13, 9)), QStringLiteral("星期日"));
    EXPECT_TRUE(Utilities::getDateStringInCurDateWeek(wednesday, local(2026, 12, 6, 23, 59)).isNull());
    // A Sunday reference: the week starts on the following Monday.
    const QDateTime sunday = local(2026, 12, 13, 10);
    EXPECT_TRUE(Utilities::getDateStringInCurDateWeek(sunday, local(2026, 12, 13, 11)).isNull());
    EXPECT_EQ(Utilities::getDateStringInCurDateWeek(sunday, local(2026, 12, 14, 9)), QStringLiteral("星期一"));
}
