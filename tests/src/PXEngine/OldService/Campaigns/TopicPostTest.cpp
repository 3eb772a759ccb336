// The topic post: the JPEG quality loop at the size limit, its floor, and the multipart request
// the local mall receives (fields, picture parts, a fresh boundary each time).

#include "PXEngine/OldService/PXIWantService/PXIWantService.h"
#include "src/PXEngine/OldService/Campaigns/CampaignTestSupport.h"

#include <QColor>

namespace {

// An encoder whose output sizes are given per attempt; it records the qualities it was asked.
struct ScriptedEncoder {
    // Encoded size for each attempt, in order. Attempts past the end of the list reuse the last
    // size, so the list must not be empty.
    QList<qsizetype> sizes;
    // The qualities the loop passed in, in call order, compared as a whole against each case's
    // expected ladder.
    QList<float> asked;

    // The returned encoder captures this, so the ScriptedEncoder has to outlive every call made
    // through it.
    PXIWantService::JpegEncoder encoder()
    {
        return [this](const QImage &, float quality) {
            asked.append(quality);
            // Attempt n reads sizes[n-1]. With sizes {1000}, a second attempt would fall back to
            // last() and give 1000 again.
            const qsizetype size = sizes.value(asked.size() - 1, sizes.last());
            // Only the length matters to the loop; the fill byte is just the attempt count.
            return QByteArray(size, char(asked.size()));
        };
    }
};

// Width 64 + i and hue 60 * i make each picture, and so each encoded part, differ. Picture 2, for
// example, is 66 by 48 at hue 120.
QImage topicPicture(int i)
{
    QImage image(64 + i, 48, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(60 * i, 200, 220));
    return image;
}

} // namespace

TEST(TopicPostQualityTest, LowersTheQualityOnlyAboveTheLimitAndStopsAtTheFloor)
{
    // Each retry multiplies the quality by 0.6 in double and rounds back to float. Computing the
    // ladder the same way lets the float lists compare exactly: 0.6, 0.36, 0.216, 0.1296.
    const float q1 = 0.6f;
    const float q2 = float(double(q1) * 0.6);
    const float q3 = float(double(q2) * 0.6);
    const float q4 = float(double(q3) * 0.6);
    struct Case {
        const char *what;
        QList<qsizetype> sizes;
        QList<float> qualities;
        qsizetype sent;
    };
    // The 2048000-byte limit is inclusive: exactly that many bytes is sent at the first quality,
    // and one byte more forces a retry. When no attempt fits, the loop stops at the floor after q4
    // and sends the smallest encoding it saw. That need not be the last one: 2200000 from q2 beats
    // 2400000 and 2300000.
    const Case cases[] = {
        {"at the limit", {2048000}, {q1}, 2048000},
        {"one byte over", {2048001, 1500000}, {q1, q2}, 1500000},
        {"small", {1000}, {q1}, 1000},
        {"never small enough", {5000000, 4000000, 3000000, 2500000, 100}, {q1, q2, q3, q4}, 2500000},
        {"smaller at a higher quality", {3000000, 2200000, 2400000, 2300000}, {q1, q2, q3, q4}, 2200000},
    };
    for (const Case &c : cases) {
        ScriptedEncoder scripted{c.sizes, {}};
        // A null image is far below the sampling threshold, so every attempt reaches the scripted
        // encoder and shows up in asked.
        const QByteArray sent = PXIWantService::jpegDataForUpload(QImage(), scripted.encoder());
        EXPECT_EQ(scripted.asked, c.qualities) << c.what;
        EXPECT_EQ(sent.size(), c.sent) << c.what;
    }
    // Pins the factor: 0.6 * 0.6 is 0.36.
    EXPECT_FLOAT_EQ(q2, 0.36f);
    // These two checks place the floor between q4 * 0.6 (about 0.078) and q4 (about 0.130), which
    // is why exactly four attempts are made.
    EXPECT_GE(q4, PXIWantService::kIWantQualityFloor);
    EXPECT_LT(float(double(q4) * 0.6), PXIWantService::kIWantQualityFloor);
}

TEST(TopicPostQualityTest, ALargePicturePassesOverQualitiesItsSampleRulesOut)
{
    // 2000 by 1000 is the smallest picture that gets sampled; one column less gives a null sample.
    QImage picture(2000, 1000, QImage::Format_RGB32);   // at the sampling threshold
    picture.fill(Qt::gray);
    const QImage sample = PXIWantService::sampleForPrediction(picture);
    // 1000 rows hold 62.5 bands of 16 rows. Taking bands 0, 8, …, 56 gives 8 bands, or 128 rows,
    // about an eighth of the picture.
    ASSERT_EQ(sample.size(), QSize(2000, 128));   // every 8th band of 16 rows
    EXPECT_TRUE(PXIWantService::sampleForPrediction(QImage(1999, 1000, QImage::Format_RGB32)).isNull());

    const float q1 = 0.6f, q2 = float(double(q1) * 0.6), q3 = float(double(q2) * 0.6), q4 = float(double(q3) * 0.6);
    struct Case {
        const char *what;
        // Keys are the exact float qualities of the ladder; any quality not listed encodes to 1000
        // bytes.
        QMap<float, qsizetype> sizes;   // of the whole picture; the sample is an eighth of it
        QList<float> wholeEncodings;
        qsizetype sent;
    };
    // With a sample, lower qualities are predicted from the sample before the whole picture is
    // encoded again. In the first case, q2 and q3 predict 5000000 and 3000000, both over the
    // limit, so the next whole encoding is at q4. A prediction of 2200000, just over the limit,
    // does not rule q2 out: the whole picture is still tried at q2 and then at q3.
    const Case cases[] = {
        {"two qualities ruled out", {{q1, 8000000}, {q2, 5000000}, {q3, 3000000}, {q4, 1500000}}, {q1, q4}, 1500000},
        {"the next quality fits", {{q1, 2100000}, {q2, 1500000}}, {q1, q2}, 1500000},
        {"near the limit: tried whole", {{q1, 4000000}, {q2, 2200000}, {q3, 1000000}}, {q1, q2, q3}, 1000000},
    };
    for (const Case &c : cases) {
        QList<float> whole;
        const auto encoder = [&](const QImage &image, float quality) {
            // The sample has 128 rows and the picture 1000, so height tells the two apart.
            const bool isWhole = image.height() == picture.height();
            if (isWhole)
                whole.append(quality);
            const qsizetype size = c.sizes.value(quality, 1000);
            // A sample encodes to an eighth of the whole size, the share of rows it keeps, so
            // scaling it up by 8 predicts the whole size.
            return QByteArray(isWhole ? size : size / 8, 'j');
        };
        EXPECT_EQ(PXIWantService::jpegDataForUpload(picture, encoder).size(), c.sent) << c.what;
        EXPECT_EQ(whole, c.wholeEncodings) << c.what;
    }
}

TEST(TopicPostQualityTest, TheRealEncoderWritesJpeg)
{
    const QImage picture = topicPicture(1);
    const QByteArray fine = PXIWantService::jpegData(picture, 0.9f);
    const QByteArray coarse = PXIWantService::jpegData(picture, 0.1f);
    // FF D8 FF is how a JPEG stream begins.
    EXPECT_TRUE(fine.startsWith("\xFF\xD8\xFF"));
    // For this picture, the coarser quality must produce fewer bytes.
    EXPECT_LT(coarse.size(), fine.size());
    QImage back;
    // Without an encoder argument, the upload loop uses the real one. Decoding its output gives
    // back the same dimensions, so the loop changes quality only, not size.
    ASSERT_TRUE(back.loadFromData(PXIWantService::jpegDataForUpload(picture), "JPEG"));
    EXPECT_EQ(back.size(), picture.size());
}

using TopicPostTest = CampaignTest;

TEST_F(TopicPostTest, PicturesArriveAsNumberedJpegParts)
{
    const QList<QImage> pictures{topicPicture(0), topicPicture(1), topicPicture(2)};
    const PXModelPtr answer = ask<PXIWantService>([&](PXIWantService &s) {
        // The content's '&' and Chinese characters must arrive unchanged, since a multipart field
        // carries them without URL encoding.
        s.uploadWithTopicID(QStringLiteral("88"), QStringLiteral("好用 & 划算"), pictures);
    });
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->hasError()) << answer->errorMsg().toStdString();
    EXPECT_EQ(answer->className(), QStringLiteral("PXModel"));
    // The mall's answer counts the picture parts it received.
    EXPECT_EQ(answer->dictOriginalData()["image_count"].toString(), QStringLiteral("3"));

    const auto posts = campaigns()->topicPosts();
    ASSERT_EQ(posts.size(), 1);
    const MallCampaignStore::TopicPost &post = posts.first();
    // Joining the three fields with '|' checks shopper id, topic and content in one comparison.
    EXPECT_EQ(post.custid + QLatin1Char('|') + post.topicId + QLatin1Char('|') + post.content,
              QStringLiteral("10001|88|好用 & 划算"));
    QStringList files;
    for (const auto &part : post.parts) {
        // Text fields are skipped; only picture parts are checked here.
        if (!part.isFile)
            continue;
        files.append(QString::fromUtf8(part.name + ' ' + part.fileName + ' ' + part.contentType));
        // files.size() - 1 is this part's index, since its name was just appended. Each part must
        // hold the bytes the quality loop gives for the picture at that index, so pictures keep
        // their order.
        EXPECT_EQ(part.data, PXIWantService::jpegDataForUpload(pictures.at(files.size() - 1)));
    }
    // Part names count from 0, while every file name is image.jpg.
    EXPECT_EQ(files, QStringList({QStringLiteral("image_file[0] image.jpg image/jpeg"),
                                  QStringLiteral("image_file[1] image.jpg image/jpeg"),
                                  QStringLiteral("image_file[2] image.jpg image/jpeg")}));
}

TEST_F(TopicPostTest, FormFieldsStopAtTheFirstMissingValueAndBoundariesDiffer)
{
    struct Case {
        QString topic;
        QString content;
        QStringList fields;   // the text parts the mall received
        bool refused;
    };
    // Text alone is accepted and sends content, then topic_id. Empty content with no pictures is
    // refused, yet topic_id still goes out. Without a topic, no field is sent at all, even though
    // content was given.
    const Case cases[] = {
        {QStringLiteral("88"), QStringLiteral("只有文字"), {"content", "topic_id"}, false},
        {QStringLiteral("88"), QString(), {"topic_id"}, true},        // neither text nor picture
        {QString(), QStringLiteral("无题"), {}, true},                  // no topic: no field at all
    };
    // The whole Content-Type header of each case. It carries the boundary, so unequal headers mean
    // unequal boundaries.
    QList<QByteArray> boundaries;
    for (const Case &c : cases) {
        const PXModelPtr answer = ask<PXIWantService>([&](PXIWantService &s) { s.uploadWithTopicID(c.topic, c.content, {}); });
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->hasError(), c.refused) << c.fields.join(QLatin1Char(',')).toStdString();
        // Requests are not cleared between cases, so a case could find the previous request here.
        // The differing boundaries checked at the end also show that each case sent its own
        // request.
        const auto request = server->lastRequest(QStringLiteral("iwant_add_original"));
        ASSERT_TRUE(request);
        const QByteArray type = request->header("Content-Type");
        EXPECT_TRUE(type.startsWith("multipart/form-data; boundary=")) << type.toStdString();
        boundaries.append(type);
        QStringList fields;
        for (const auto &part : mallhttp::multipartParts(type, request->body))
            fields.append(QString::fromUtf8(part.name));
        EXPECT_EQ(fields, c.fields);
    }
    EXPECT_NE(boundaries.at(0), boundaries.at(1));
    EXPECT_NE(boundaries.at(1), boundaries.at(2));
}

TEST_F(TopicPostTest, ACancelledPostIsNeverSent)
{
    QObject owner;
    bool answered = false;
    auto service = std::make_shared<PXIWantService>(&owner, [&](const PXModelPtr &) { answered = true; });
    service->uploadWithTopicID(QStringLiteral("88"), QStringLiteral("x"), {topicPicture(3)});
    // Released straight after the call, before the event loop runs, and the upload must never go
    // out afterwards.
    service->releaseService();
    // The condition is never true, so the loop runs the full 300 ms, time enough for a send that
    // must not happen.
    pxRunLoopUntil([] { return false; }, 300);
    EXPECT_FALSE(answered);
    EXPECT_EQ(server->requestCount(QStringLiteral("iwant_add_original")), 0);
}
