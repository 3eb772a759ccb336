/*
 * Checks the date helpers that work on day ids, integers of the form yyyymmdd such as 20150307:
 * leap years, month lengths, adding days, conversion to and from dates and tm structs, weekdays,
 * and rows of a month grid whose rows start on Sunday. Tests that read the current time fix the
 * clock first and return to the system clock at the end.
 */
#include "PXDevLib/PXFuncLib/DateUtils/DateUtils.h"
#include "platform/foundation/PXClock.h"
#include "support/PXTestSupport.h"

TEST(DateUtilsTest, LeapYearsAndMonthLengths)
{
    EXPECT_TRUE(DateUtils::isLeapYearForYear(2016));
    EXPECT_TRUE(DateUtils::isLeapYearForYear(2000));
    EXPECT_FALSE(DateUtils::isLeapYearForYear(1900));
    EXPECT_FALSE(DateUtils::isLeapYearForYear(2015));
    struct Case {
        qint64 y, m, days;
    } cases[] = {{2016, 2, 29}, {2015, 2, 28}, {2015, 12, 31}, {2015, 4, 30}, {2015, 13, -1}, {2015, 0, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(DateUtils::numberOfDaysInYear(c.y, c.m), c.days) << c.y << "-" << c.m;
}

TEST(DateUtilsTest, DayIdsAndArithmetic)
{
    EXPECT_EQ(DateUtils::getDayIdWithYear(2015, 3, 7), 20150307);
    EXPECT_EQ(DateUtils::getDayIdWithDays(1, 20151231), 20160101);
    // Stepping back from March 1 lands on the 29th in a leap year and the 28th otherwise.
    EXPECT_EQ(DateUtils::getDayIdWithDays(-1, 20160301), 20160229);
    EXPECT_EQ(DateUtils::getDayIdWithDays(-1, 20150301), 20150228);
    EXPECT_EQ(DateUtils::getDayIdWithDays(365, 20150101), 20160101);
    EXPECT_EQ(DateUtils::getDayIdWithDays(0, 20260315), 20260315);

    // Out-of-range days are normalised by the conversion.
    EXPECT_EQ(DateUtils::getDayIdWithDate(DateUtils::getDateWithDayId(20160231)), 20160302);
    EXPECT_EQ(DateUtils::getDayIdWithDate(DateUtils::getDateWithDayId(20150231)), 20150303);

    const QDateTime d = DateUtils::getDateWithDayId(20261212);
    EXPECT_EQ(d.toLocalTime().time(), QTime(0, 0, 0));
    EXPECT_EQ(d.toLocalTime().date(), QDate(2026, 12, 12));
    const std::tm tm = DateUtils::getTimeStructWithDayId(20261212);
    EXPECT_EQ(tm.tm_hour, 0);
    // tm_mon counts from 0, so December is 11.
    EXPECT_EQ(tm.tm_mon, 11);
    EXPECT_EQ(DateUtils::getDayIdWithTm(tm), 20261212);

    PXClock::setFixed(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 30), Qt::LocalTime).toMSecsSinceEpoch());
    EXPECT_EQ(DateUtils::getTodayDateId(), 20240229);
    const std::tm temp = DateUtils::getTempTm();
    // getTempTm is midnight: hour, minute and second all zero.
    EXPECT_EQ(temp.tm_hour + temp.tm_min + temp.tm_sec, 0);
    EXPECT_EQ(DateUtils::getCurrentTm().tm_sec, 30);
    // Converting the current tm back gives exactly the fixed clock, milliseconds included.
    EXPECT_EQ(DateUtils::getDateWithTm(DateUtils::getCurrentTm()).toMSecsSinceEpoch(), PXClock::nowMSecs());
    EXPECT_EQ(DateUtils::isUsingDayLightSavingFlag(), PXClock::now().toLocalTime().isDaylightTime());
    PXClock::useSystemClock();
}

TEST(DateUtilsTest, WeekdaysAndTheMonthGrid)
{
    // 2015-02-01 was a Sunday, 2015-08-01 a Saturday, 2015-08-08 a Saturday, 2015-08-03 a Monday.
    EXPECT_EQ(DateUtils::getWeekDayWithDayId(20150201), 7);
    EXPECT_EQ(DateUtils::getVolumeWithDayId(20150201), 0);
    EXPECT_EQ(DateUtils::getWeekDayWithDayId(20150803), 1);
    EXPECT_TRUE(DateUtils::isWeekendWithDayID(20150801));
    EXPECT_TRUE(DateUtils::isWeekendWithDayID(20150201));
    EXPECT_FALSE(DateUtils::isWeekendWithDayID(20150803));

    // Days of the day's month in the first grid row: February 2015 starts on Sunday so 7, August
    // 2015 on Saturday so 1.
    EXPECT_EQ(DateUtils::daysInFirstWeek(20150215), 7);
    EXPECT_EQ(DateUtils::daysInFirstWeek(20150820), 1);
    EXPECT_EQ(DateUtils::numberOfRowsInYear(2015, 2), 4);
    // August 2015 has 1 day in row 0 and 30 more, filling rows 1 to 5, so 6 rows; February's 28
    // days from a Sunday fill 4.
    EXPECT_EQ(DateUtils::numberOfRowsInYear(2015, 8), 6);

    struct Case {
        qint64 dayId, row;
    } rows[] = {{20150801, 0}, {20150802, 1}, {20150808, 1}, {20150809, 2}, {20150831, 5}, {20150207, 0}, {20150208, 1}};
    for (const Case &c : rows)
        EXPECT_EQ(DateUtils::getRowWithDayId(c.dayId), c.row) << c.dayId;
}
