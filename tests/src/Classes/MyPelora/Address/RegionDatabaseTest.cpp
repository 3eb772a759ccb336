// The region database: seeding from the bundle, applying the server's update rows (all or
// nothing), and the pickers' lookups.

#include "Classes/MyPelora/Address/DBManger.h"
#include "Classes/MyPelora/Address/PXAddressInfo.h"
#include "Classes/MyPelora/Address/PXAddressManager.h"
#include "PXEngine/OldService/PXTimestampService/PXTimestampService.h"
#include "support/PXTestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {

// Checks the region store through PXAddressManager's shared instance and DBManger's static calls,
// working on the real documents folder. Each test starts with launchFresh, so both the database
// and the time file are seeded from the bundle. Updates go through updateAddressFileWith. Its
// boolean result must agree with whether the stored time file and lastUpdateTime both moved to the
// new time. Lookups are compared as comma-joined names, so the expected strings also fix the order
// of rows. kSeedTime is the time a freshly seeded time file holds, and every rollback or reseed
// expects it again.
const QString kSeedTime = QStringLiteral("1672531200");

// The fixture keeps no state of its own: every helper reaches the shared manager or the files, so
// whatever one test leaves behind stays until launchFresh runs.
class RegionDatabaseTest : public PXTestCase
{
protected:
    PXAddressManager *regions() { return PXAddressManager::sharedManger(); }
    // The JSON time file that setDefault seeds and updateAddressFileWith rewrites, inside the
    // documents folder.
    static QString timeFile() { return DBManger::documentPath(QString::fromLatin1(PXAddressManager::kTimeInfoName)); }
    // The time stored in the documents' time file (what the next launch reads).
    static QString storedTime()
    {
        QFile file(timeFile());
        // A missing file gives the marker text "<no file>", which no expected time equals, so the
        // assertion fails and shows the marker.
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<no file>");
        // A file that does not parse gives an empty object, so a corrupt time file reads as an
        // empty string here.
        return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String(PXAddressManager::kLastUpdateTimeKey)).toString();
    }
    // Joins the addressName of every child of parent, in the order filterAddressItemByParentId
    // returns them. After a fresh seed, "120100" gives 和平区,蓟县, and a region without children gives
    // an empty string.
    QString names(const char *parent)
    {
        QStringList list;
        for (const PXAddressItem &item : regions()->filterAddressItemByParentId(QString::fromLatin1(parent)))
            list << item.addressName;
        return list.join(QLatin1Char(','));
    }
    // A fresh documents folder, then the launch's set-up.
    void launchFresh()
    {
        // Both files are removed first so that setDefault finds neither and seeds each one from
        // the bundle, whatever an earlier test left.
        QFile::remove(timeFile());
        QFile::remove(DBManger::databasePath());
        regions()->setDefault();
    }
};

} // namespace

TEST_F(RegionDatabaseTest, FirstLaunchSeedsBothFilesFromTheBundle)
{
    launchFresh();
    EXPECT_TRUE(QFile::exists(DBManger::databasePath()));
    EXPECT_EQ(storedTime(), kSeedTime);
    EXPECT_EQ(regions()->lastUpdateTime(), kSeedTime);
    const QList<PXAddressItem> provinces = regions()->getAllProvinceAddressItem();
    ASSERT_EQ(provinces.size(), 34);
    EXPECT_EQ(provinces.first().addressName, QStringLiteral("北京"));
    EXPECT_EQ(provinces.first().parentId, QStringLiteral("9000"));
    EXPECT_EQ(names("110100"), QStringLiteral("东城区,西城区,朝阳区"));
    EXPECT_EQ(names("320500"), QStringLiteral("虎丘区,姑苏区"));
    // 320508 is itself a child of 320500, so the same lookup covers a region at the bottom of the
    // tree.
    EXPECT_EQ(names("320508"), QString()) << "a region without children";
    // An empty parent id matches nothing, not even the provinces, whose parent is 9000.
    EXPECT_TRUE(regions()->filterAddressItemByParentId(QString()).isEmpty());
    // selectExitAddress answers only whether a row with that id exists.
    EXPECT_TRUE(DBManger::selectExitAddress(QStringLiteral("120225")));
    EXPECT_FALSE(DBManger::selectExitAddress(QStringLiteral("999999")));
}

TEST_F(RegionDatabaseTest, SeedHoldsEveryRowOfTheCommittedList)
{
    launchFresh();
    // The list is tab-separated. Blank lines and lines starting with # are skipped, and every data
    // row needs exactly five columns: the id first, then the parent.
    QFile list(QStringLiteral(PX_SOURCE_RESOURCES_DIR "/../tools/mall-server/data/regions.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    int rows = 0;
    for (const QByteArray &line : list.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> cols = line.split('\t');
        // A row with a different column count stops the test, because cols[0] and cols[1] would no
        // longer be the id and the parent.
        ASSERT_EQ(cols.size(), 5) << line.constData();
        ++rows;
        SCOPED_TRACE(line.constData());
        EXPECT_TRUE(DBManger::selectExitAddress(QString::fromUtf8(cols[0])));
        const auto item = regions()->getAddressItemById(QString::fromUtf8(cols[0]));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->parentId, QString::fromUtf8(cols[1]));
    }
    // The manager's addressInfo list must hold exactly as many entries as the list has data rows,
    // so the seed holds no rows beyond the list.
    EXPECT_EQ(regions()->addressInfo().value(QLatin1String(PXAddressManager::kAddressListKey)).toArray().size(), rows);
    // Every province leads to a city and every city to a district, so each choice in the
    // pickers can be completed.
    for (const PXAddressItem &province : regions()->getAllProvinceAddressItem()) {
        SCOPED_TRACE(province.addressName.toStdString());
        const QList<PXAddressItem> cities = regions()->filterAddressItemByParentId(province.addressId);
        EXPECT_FALSE(cities.isEmpty());
        for (const PXAddressItem &city : cities)
            EXPECT_FALSE(regions()->filterAddressItemByParentId(city.addressId).isEmpty()) << city.addressName.toStdString();
    }
}

TEST_F(RegionDatabaseTest, UpdateAnswersTable)
{
    struct Case {
        const char *name;
        const char *rows;          // the answer's "address_result"
        bool applied;              // the time moves on
        const char *tianjin;       // children of 120100 afterwards
    };
    // Each case starts from a fresh seed, where 120100 has the children 和平区 and 蓟县. Tracing the
    // first case: adding 120119 and deleting 120225 leaves 和平区,蓟州区, so 120225 is 蓟县. An add for an
    // existing id keeps the old name. A del of a missing id and an unknown action are skipped
    // without failing. An add with no id, a non-object element, or an answer that is not a list
    // rejects the whole update. The del before it is undone, and the time stays at kSeedTime.
    const Case cases[] = {
        {"add and del", R"([{"action":"add","id":"120119","parent_id":"120100","name":"蓟州区","is_cod":1,"is_to_door":0},
                            {"action":"del","id":"120225"}])", true, "和平区,蓟州区"},
        {"existing add keeps the row", R"([{"action":"add","id":"120101","parent_id":"120100","name":"新名字"}])", true, "和平区,蓟县"},
        {"missing del", R"([{"action":"del","id":"777777"}])", true, "和平区,蓟县"},
        {"unknown action skipped", R"([{"action":"move","id":"120101","parent_id":"9000"}])", true, "和平区,蓟县"},
        {"empty list", "[]", true, "和平区,蓟县"},
        {"failed row rolls back", R"([{"action":"del","id":"120225"},{"action":"add","parent_id":"120100","name":"无编号"}])", false,
         "和平区,蓟县"},
        {"malformed element", R"([{"action":"del","id":"120225"}, 5])", false, "和平区,蓟县"},
        {"not a list", R"({"action":"del","id":"120225"})", false, "和平区,蓟县"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        launchFresh();
        // The time passed in must appear in both the file and lastUpdateTime only when the case
        // expects the update to be applied.
        const bool applied = regions()->updateAddressFileWith(PXJson::parse(QByteArray(c.rows)), QStringLiteral("1700000000"));
        EXPECT_EQ(applied, c.applied);
        EXPECT_EQ(storedTime(), c.applied ? QStringLiteral("1700000000") : kSeedTime);
        EXPECT_EQ(regions()->lastUpdateTime(), c.applied ? QStringLiteral("1700000000") : kSeedTime);
        EXPECT_EQ(names("120100"), QString::fromUtf8(c.tianjin));
    }
}

TEST_F(RegionDatabaseTest, UpdateValuesAreStoredAsTheAnswerWroteThem)
{
    launchFresh();
    // An is_cod number is stored as its decimal text. An empty is_to_door string stays an empty,
    // non-null text. A boolean and a missing key both become null.
    ASSERT_TRUE(regions()->updateAddressFileWith(
        PXJson::parse(QByteArray(R"([{"action":"add","id":"120119","parent_id":"120100","name":"蓟州区","is_cod":1,"is_to_door":""},
                                    {"action":"add","id":"120120","parent_id":"120100","name":"宝坻区","is_cod":true}])")),
        QStringLiteral("1700000000")));
    // selectAddress reads the database directly. The two seeded children come first, so the added
    // rows sit at indexes 2 and 3.
    const QList<PXAddressItem> tianjin = DBManger::selectAddress(QStringLiteral("120100"));
    ASSERT_EQ(tianjin.size(), 4);
    EXPECT_EQ(tianjin.at(2).addressName, QStringLiteral("蓟州区"));
    EXPECT_EQ(tianjin.at(2).isCOD, QStringLiteral("1"));   // a number: its decimal text
    EXPECT_TRUE(tianjin.at(2).isToDoor.isEmpty());
    EXPECT_FALSE(tianjin.at(2).isToDoor.isNull());         // an empty text stays a text
    EXPECT_TRUE(tianjin.at(3).isCOD.isNull());             // neither text nor number: none
    EXPECT_TRUE(tianjin.at(3).isToDoor.isNull());          // missing: none
}

TEST_F(RegionDatabaseTest, ValuesAreBoundNotSpliced)
{
    launchFresh();
    const QString hostile = QStringLiteral("x' OR '1'='1");
    // The text contains quote characters. names below shows it as 120100's third child, so
    // insertAddress takes the parent, then the name, then the id.
    ASSERT_TRUE(DBManger::insertAddress(QStringLiteral("120100"), hostile, QStringLiteral("120999"), "1", "1"));
    // Used as an id, the quoted text matches no row, so it was compared as a plain value.
    EXPECT_FALSE(DBManger::selectExitAddress(hostile));
    // The delete reports success although no row has that id; the unchanged child list below shows
    // that nothing was removed.
    EXPECT_TRUE(DBManger::deleteAddress(hostile));
    EXPECT_EQ(names("120100"), QStringLiteral("和平区,蓟县,") + hostile);
}

TEST_F(RegionDatabaseTest, LaterLaunchesRepairWhatWentMissing)
{
    launchFresh();
    ASSERT_TRUE(regions()->updateAddressFileWith(PXJson::parse(QByteArray(R"([{"action":"del","id":"120225"}])")),
                                                 QStringLiteral("1700000000")));
    // A corrupt time file: the bundle's copy comes back, the database stays as it is.
    {
        QFile file(timeFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Writes a JSON fragment that cannot parse, so the next setDefault finds the time file
        // unreadable.
        file.write("{\"LAST_UPDATE_TIME\": ");
    }
    regions()->setDefault();
    EXPECT_EQ(storedTime(), kSeedTime);
    // Only 和平区 is left because the earlier delete of 120225 stays in the database. A bad time file
    // alone restores the time, not the rows.
    EXPECT_EQ(names("120100"), QStringLiteral("和平区"));
    // A deleted database: seeded again, and the stored time restarts from the seed's, so the
    // updates since come again.
    ASSERT_TRUE(regions()->updateAddressFileWith(PXJson::parse(QByteArray("[]")), QStringLiteral("1700000001")));
    // The empty update just before this moved the stored time on to 1700000001, so the reseed
    // below must visibly reset it.
    ASSERT_TRUE(QFile::remove(DBManger::databasePath()));
    EXPECT_TRUE(regions()->getAllProvinceAddressItem().isEmpty()) << "no database: empty lookups";
    // With the database gone, an insert fails instead of opening a new empty file.
    EXPECT_FALSE(DBManger::insertAddress("9000", "x", "1", "1", "1"));
    EXPECT_FALSE(QFile::exists(DBManger::databasePath())) << "a failed open never makes an empty database";
    // setDefault finds no database, so it reseeds it and resets the time to kSeedTime. 蓟县 comes
    // back, and the next check for updates starts from the seed's time again.
    regions()->setDefault();
    EXPECT_EQ(storedTime(), kSeedTime);
    EXPECT_EQ(regions()->lastUpdateTime(), kSeedTime);
    EXPECT_EQ(names("120100"), QStringLiteral("和平区,蓟县"));
}

TEST_F(RegionDatabaseTest, DamagedDatabasesAreMovedAsideAndSeededAgain)
{
    QFile seed(DBManger::databasePath());
    // Seeds once and keeps the database's bytes, so the "cut" and "header kept" damages are built
    // from a real image of the file.
    const auto seedBytes = [&] {
        launchFresh();
        EXPECT_TRUE(seed.open(QIODevice::ReadOnly));
        const QByteArray bytes = seed.readAll();
        seed.close();
        return bytes;
    }();
    ASSERT_GT(seedBytes.size(), 4096);
    // 8192 bytes of fixed noise: byte i is (i*7919+13) mod 251, so every run writes the same
    // damage.
    QByteArray noise(8192, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const struct {
        const char *name;
        QByteArray bytes;
    } damages[] = {
        {"emptied", QByteArray()},
        {"cut", seedBytes.left(seedBytes.size() / 2 + 100)},
        {"random", noise},
        {"header kept, pages overwritten", seedBytes.left(100) + noise},
    };
    // Each case deletes 蓟县 with a newer time, then overwrites the database with the damaged bytes.
    // setDefault must then set the file aside as ".damaged" with exactly those bytes, reseed 34
    // provinces with 蓟县, and reset the time to kSeedTime.
    for (const auto &d : damages) {
        SCOPED_TRACE(d.name);
        launchFresh();
        ASSERT_TRUE(regions()->updateAddressFileWith(PXJson::parse(QByteArray(R"([{"action":"del","id":"120225"}])")),
                                                     QStringLiteral("1700000000")));
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // For "emptied", zero bytes are written, leaving an existing but empty file.
        seed.write(d.bytes);
        seed.close();
        regions()->setDefault();
        EXPECT_EQ(regions()->getAllProvinceAddressItem().size(), 34);
        EXPECT_EQ(names("120100"), QStringLiteral("和平区,蓟县"));
        EXPECT_EQ(storedTime(), kSeedTime);
        EXPECT_EQ(regions()->lastUpdateTime(), kSeedTime);
        QFile aside(DBManger::databasePath() + QStringLiteral(".damaged"));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), d.bytes);
    }
    // A sound database keeps its rows and its time; both files stay owner-only.
    ASSERT_TRUE(regions()->updateAddressFileWith(PXJson::parse(QByteArray("[]")), QStringLiteral("1700000002")));
    regions()->setDefault();
    EXPECT_EQ(storedTime(), QStringLiteral("1700000002"));
    // The mask 0x0FF covers the group and other bits of QFile::Permissions. With none set, only
    // the owner bits remain.
    for (const QString &path : {timeFile(), DBManger::databasePath()})
        EXPECT_EQ(QFile::permissions(path) & 0x0FF, QFile::Permissions()) << path.toStdString();
}

TEST_F(RegionDatabaseTest, LookupByIdStarsCashAndDoorRegions)
{
    launchFresh();
    struct Case {
        const char *id;
        std::optional<const char *> name;
    };
    // getAddressItemById returns some names with a leading star: 110000 comes back as *北京, while
    // 120100 and 540000 do not. An unknown id gives no item.
    const Case cases[] = {{"110000", "*北京"}, {"120100", "天津市"}, {"540000", "西藏"}, {"000000", std::nullopt}};
    for (const Case &c : cases) {
        const auto item = regions()->getAddressItemById(QString::fromLatin1(c.id));
        ASSERT_EQ(item.has_value(), c.name.has_value()) << c.id;
        if (item) {
            EXPECT_EQ(item->addressName, QString::fromUtf8(*c.name));
        }
    }
}

TEST_F(RegionDatabaseTest, APanelSessionSharesOneConnectionAndSeesUpdates)
{
    launchFresh();
    // No session exists before one is created, so lookups outside a session use their own
    // connection.
    EXPECT_FALSE(DBManger::hasLookupSession());
    {
        DBManger::LookupSession outer;
        EXPECT_EQ(names("120100"), QStringLiteral("和平区,蓟县"));
        {
            // Sessions nest; the inner one ends here while the outer one is still alive.
            DBManger::LookupSession nested;
            EXPECT_TRUE(DBManger::hasLookupSession());
        }
        EXPECT_TRUE(DBManger::hasLookupSession()) << "the outer session keeps the connection";
        // An update applied meanwhile on its own connection is seen by the session's next lookup.
        ASSERT_TRUE(regions()->updateAddressFileWith(
            PXJson::parse(QByteArray(R"([{"action":"del","id":"120225"},{"action":"add","id":"120226","parent_id":"120100","name":"新区"}])")),
            QStringLiteral("1700000000")));
        // The session's connection sees the delete of 120225 and the add of 120226, which another
        // connection committed, on its very next lookup.
        EXPECT_EQ(names("120100"), QStringLiteral("和平区,新区"));
        EXPECT_TRUE(DBManger::selectExitAddress(QStringLiteral("120226")));
        EXPECT_FALSE(DBManger::selectExitAddress(QStringLiteral("120225")));
    }
    EXPECT_FALSE(DBManger::hasLookupSession());
    // Once the outer session is gone, a lookup without a session reads the same updated rows.
    EXPECT_EQ(names("120100"), QStringLiteral("和平区,新区"));
}

TEST_F(RegionDatabaseTest, ARegionRowDescribesItsIdNameAndAction)
{
    const struct {
        const char *row;
        const char *description;
    } cases[] = {
        {R"({"id":"110000","name":"北京","parent_id":"0","action":"add"})", "id:110000\nname:北京\naction:add"},
        {R"({"id":"110105","name":"朝阳区"})", "id:110105\nname:朝阳区\naction:(null)"},
        {R"({})", "id:(null)\nname:(null)\naction:(null)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        // assemblePXAddressInfo builds a record even from an empty object. description prints id,
        // name and action, with (null) for each missing member, and leaves parent_id out.
        const auto info = PXTimestampService::assemblePXAddressInfo(PXJson::parse(c.row));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->description(), QString::fromUtf8(c.description));
    }
}
