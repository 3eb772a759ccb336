#pragma once

#include <QDateTime>

#include <ctime>

// Calendar arithmetic on day ids (yyyymmdd as an integer) and the month's week grid, whose
// columns run from Sunday (0) to Saturday (6). Local time throughout. Class operations only.
class DateUtils
{
public:
    // Days in the month; -1 for a month outside 1-12.
    static qint64 numberOfDaysInYear(qint64 year, qint64 month);
    static bool isLeapYearForYear(qint64 year);
    static bool isUsingDayLightSavingFlag();

    // Broken-down local time of now / of today at 00:00:00 / of a date (whole seconds).
    static std::tm getCurrentTm();
    static std::tm getTempTm();
    static std::tm getTimeStructWithDate(const QDateTime &date);
    // The moment a broken-down local time names (fields out of range are normalised).
    static QDateTime getDateWithTm(const std::tm &tm);

    static qint64 getDayIdWithTm(const std::tm &tm);
    static std::tm getTimeStructWithDayId(qint64 dayId);
    static qint64 getDayIdWithYear(qint64 year, qint64 month, qint64 day);
    static qint64 getDayIdWithDate(const QDateTime &date);
    static qint64 getTodayDateId();
    // The day at 00:00:00 local time.
    static QDateTime getDateWithDayId(qint64 dayId);
    static qint64 getDayIdWithDays(qint64 days, qint64 afterDayId);

    // 1 = Monday ... 7 = Sunday.
    static qint64 getWeekDayWithDayId(qint64 dayId);
    static bool isWeekendWithDayID(qint64 dayId);
    // Grid column: 0 = Sunday ... 6 = Saturday.
    static qint64 getVolumeWithDayId(qint64 dayId);
    // Days of the day's month in grid row 0.
    static qint64 daysInFirstWeek(qint64 dayId);
    static qint64 getRowWithDayId(qint64 dayId);
    static qint64 numberOfRowsInYear(qint64 year, qint64 month);
};
