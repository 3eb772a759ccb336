// Two costs of the campaign services, each beside its reference in one run:
//  - the topic post's JPEG quality loop on a 12-megapixel noise picture (which no quality
//    brings under the size limit, so the loop runs to its floor) must cost at most 4x one
//    JPEG encode of the same picture at quality 0.6: BM_TopicPictureLoop / BM_TopicPictureOneEncode;
//  - parsing and filling a 100-order lottery list must cost within 3x of parsing it alone:
//    BM_LotteryListParseAndFill / BM_LotteryListParse.

#include "PXBenchMain.h"
#include "PXEngine/OldService/PXIWantService/PXIWantService.h"
#include "PXEngine/OldService/PXLotteryService/PXLotteryService.h"

#include <QCoreApplication>
#include <QImage>
#include <QRandomGenerator>

#include <boost/json.hpp>

#include <string>

namespace {

// 4000 x 3000 pixels of seeded noise: the worst case for JPEG.
const QImage &noisePicture()
{
    static const QImage image = [] {
        QImage picture(4000, 3000, QImage::Format_RGB32);
        QRandomGenerator random(20261214);
        for (int y = 0; y < picture.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(picture.scanLine(y));
            random.fillRange(line, picture.width());
        }
        return picture;
    }();
    return image;
}

void BM_TopicPictureOneEncode(benchmark::State &state)
{
    const QImage &picture = noisePicture();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray jpeg = PXIWantService::jpegData(picture, PXIWantService::kIWantFirstQuality);
        bytes = jpeg.size();
        benchmark::DoNotOptimize(jpeg.constData());
    }
    state.counters["jpeg_bytes"] = double(bytes);
}
BENCHMARK(BM_TopicPictureOneEncode)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_TopicPictureLoop(benchmark::State &state)
{
    const QImage &picture = noisePicture();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray jpeg = PXIWantService::jpegDataForUpload(picture);
        bytes = jpeg.size();
        benchmark::DoNotOptimize(jpeg.constData());
    }
    state.counters["jpeg_bytes"] = double(bytes);
}
BENCHMARK(BM_TopicPictureLoop)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A "lottery_get_order_list" answer of 100 orders with every field of an order.
const std::string &lotteryAnswer()
{
    static const std::string text = [] {
        boost::json::array orders;
        for (int i = 0; i < 100; ++i) {
            const std::string n = std::to_string(i);
            orders.push_back(boost::json::object{
                {"order_id", "L20261201" + n}, {"order_creation_date", "2026-12-01 20:15:02"},
                {"lottery_class_name", "双色球"}, {"lottery_period", "2026140"}, {"lottery_open_status", "1"},
                {"order_status_code", "3"}, {"order_status_name", "已中奖"}, {"order_total", "4.00"},
                {"cust_name", "鹿小姐"}, {"lottery_class_id", 1}, {"id_card", "110101********1234"},
                {"win_mobile", "138****8000"}, {"win_amount", "10.00"}, {"MultiNum", i % 5 + 1},
                {"lottery_details", "01 05 12 19 23 30+07;02 08 14 21 27 33+11"},
                {"win_lottery_num", "01 05 12 19 24 31+07"}});
        }
        boost::json::object root{{"errorCode", 0}, {"errorMsg", ""}};
        root["pageinfo"] = boost::json::object{{"total", 100}, {"page", "1"}, {"pagesize", "100"}};
        root["order_list"] = std::move(orders);
        return boost::json::serialize(root);
    }();
    return text;
}

void BM_LotteryListParse(benchmark::State &state)
{
    const std::string &text = lotteryAnswer();
    for (auto _ : state) {
        const PXJson answer = PXJson::parse(std::string_view(text));
        benchmark::DoNotOptimize(answer.raw());
    }
}
BENCHMARK(BM_LotteryListParse);

void BM_LotteryListParseAndFill(benchmark::State &state)
{
    const std::string &text = lotteryAnswer();
    for (auto _ : state) {
        const auto info = PXLotteryService::assembledLotteryOrderList(PXJson::parse(std::string_view(text)));
        benchmark::DoNotOptimize(info.get());
    }
}
BENCHMARK(BM_LotteryListParseAndFill);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return pxRunBenchmarks(argc, argv);
}
