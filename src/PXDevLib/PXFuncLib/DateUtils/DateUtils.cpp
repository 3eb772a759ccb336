/*
 * Local-time date arithmetic on day ids, which are integers of the form yyyymmdd (March 5, 2024 is
 * 20240305). It also places a day in the rows of a month grid whose weeks start on Sunday. A day
 * id becomes local midnight through mktime, and a date goes back to a tm through localtime_r.
 */
#include "PXDevLib/PXFuncLib/DateUtils/DateUtils.h"

#include "platform/foundation/PXClock.h"

#include <cmath>

namespace {

// February holds 28 here; numberOfDaysInYear adds the leap day.
const qint64 kDaysPerMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The calling thread's own record (the platform's shared record would be overwritten by any
// other thread's call).
std::tm localOf(std::time_t t)
{
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::time_t nowSecs()
{
    return std::time_t(PXClock::nowSecs());
}

} // namespace

bool DateUtils::isLeapYearForYear(qint64 year)
{
    // For example, 1900 is not a leap year and 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

qint64 DateUtils::numberOfDaysInYear(qint64 year, qint64 month)
{
    // A month outside 1 to 12 gives -1, which numberOfRowsInYear turns into 0 rows.
    if (month < 1 || month > 12)
        return -1;
    if (month == 2 && isLeapYearForYear(year))
        return 29;
    return kDaysPerMonth[month - 1];
}

bool DateUtils::isUsingDayLightSavingFlag()
{
    // A negative tm_isdst (unknown) counts as no daylight saving.
    return getCurrentTm().tm_isdst > 0;
}

std::tm DateUtils::getCurrentTm()
{
    return localOf(nowSecs());
}

std::tm DateUtils::getTempTm()
{
    std::tm tm = getCurrentTm();
    tm.tm_hour = 0;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    return tm;
}

std::tm DateUtils::getTimeStructWithDate(const QDateTime &date)
{
    return localOf(std::time_t(date.toSecsSinceEpoch()));
}

QDateTime DateUtils::getDateWithTm(const std::tm &tm)
{
    std::tm copy = tm;
    copy.tm_isdst = -1;  // let the conversion decide, so midnight stays midnight across a change
    return QDateTime::fromSecsSinceEpoch(qint64(std::mktime(&copy)));
}

qint64 DateUtils::getDayIdWithTm(const std::tm &tm)
{
    // tm_year counts from 1900 and tm_mon from 0.
    return (qint64(tm.tm_year) + 1900) * 10000 + (qint64(tm.tm_mon) + 1) * 100 + tm.tm_mday;
}

std::tm DateUtils::getTimeStructWithDayId(qint64 dayId)
{
    return getTimeStructWithDate(getDateWithDayId(dayId));
}

qint64 DateUtils::getDayIdWithYear(qint64 year, qint64 month, qint64 day)
{
    return year * 10000 + month * 100 + day;
}

qint64 DateUtils::getDayIdWithDate(const QDateTime &date)
{
    return getDayIdWithTm(getTimeStructWithDate(date));
}

qint64 DateUtils::getTodayDateId()
{
    return getDayIdWithTm(getCurrentTm());
}

QDateTime DateUtils::getDateWithDayId(qint64 dayId)
{
    // Starts from today's midnight so the time fields are zero; for 20240305 the fields become
    // mday 5, mon 2, year 124.
    std::tm tm = getTempTm();
    tm.tm_mday = int(dayId % 100);
    tm.tm_mon = int((dayId % 10000) / 100 - 1);
    tm.tm_year = int(dayId / 10000 - 1900);
    return getDateWithTm(tm);
}

qint64 DateUtils::getDayIdWithDays(qint64 days, qint64 afterDayId)
{
    const QDateTime date = getDateWithDayId(afterDayId);
    // Steps whole 86400-second units from that midnight; a negative count goes back.
    return getDayIdWithDate(date.addSecs(days * 86400));
}

qint64 DateUtils::getWeekDayWithDayId(qint64 dayId)
{
    const int wday = getTimeStructWithDayId(dayId).tm_wday;
    // tm_wday gives Sunday as 0; the result runs from Monday 1 to Sunday 7.
    return wday == 0 ? 7 : wday;
}

bool DateUtils::isWeekendWithDayID(qint64 dayId)
{
    const qint64 w = getWeekDayWithDayId(dayId);
    return w == 6 || w == 7;
}

qint64 DateUtils::getVolumeWithDayId(qint64 dayId)
{
    const qint64 w = getWeekDayWithDayId(dayId);
    // Sunday 0 through Saturday 6: the column in a week that starts on Sunday.
    return w == 7 ? 0 : w;
}

qint64 DateUtils::daysInFirstWeek(qint64 dayId)
{
    // For example, 20240315 becomes 20240301.
    const qint64 firstDay = (dayId / 100) * 100 + 1;
    // March 1, 2024 was a Friday (5), so the first row holds 2 days.
    return 7 - getVolumeWithDayId(firstDay);
}

qint64 DateUtils::getRowWithDayId(qint64 dayId)
{
    const qint64 f = daysInFirstWeek(dayId);
    const qint64 d = dayId % 100;
    if (d <= f)
        return 0;
    // With 2 days in the first row, days 3 to 9 are row 1 and day 10 is row 2 ((10-2+6)/7).
    return (d - f + 6) / 7;
}

qint64 DateUtils::numberOfRowsInYear(qint64 year, qint64 month)
{
    const qint64 last = numberOfDaysInYear(year, month);
    if (last < 0)
        return 0;
    // March 2024: day 31 falls in row (31-2+6)/7 = 5, so the month has 6 rows.
    return getRowWithDayId(getDayIdWithYear(year, month, last)) + 1;
}
