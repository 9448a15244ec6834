#include "db/Exceptions.h"
#include "db/Format.h"

#include <gtest/gtest.h>

using namespace db;

TEST(Format, TextFormsUseTheModuleSettings)
{
    EXPECT_EQ(FloatToStr(1.0), QStringLiteral("1"));
    EXPECT_EQ(FloatToStr(-12.0), QStringLiteral("-12"));
    EXPECT_EQ(FloatToStr(2.5), QStringLiteral("2,5"));
    EXPECT_EQ(DateToStr(QDateTime(QDate(2026, 1, 2), QTime(0, 0))), QStringLiteral("02/01/2026"));
    EXPECT_EQ(VarToStr(QVariant()), QString());
}

TEST(Format, ReadingDatesAndNumbers)
{
    struct Case {
        const char* text;
        bool ok;
        QDateTime expected;
    };
    const Case cases[] = {
        {"15/12/2026", true, QDateTime(QDate(2026, 12, 15), QTime(0, 0))},
        {"1/2/2026 10:30", true, QDateTime(QDate(2026, 2, 1), QTime(10, 30))},
        {"31/02/2026", false, {}},
        {"15/12/2026%", false, {}},
        {"abc", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        QDateTime dt;
        EXPECT_EQ(TryStrToDateTime(QString::fromLatin1(c.text), dt), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(dt, c.expected) << c.text;
    }
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("2,5")), 2.5);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("2.5")), 2.5);
    EXPECT_THROW(StrToFloat(QStringLiteral("2x")), EConvertError);
}

TEST(Format, VariantToBooleanFollowsThePlatformRules)
{
    EXPECT_TRUE(VarToBool(QVariant(1)));
    EXPECT_FALSE(VarToBool(QVariant(0.0)));
    EXPECT_TRUE(VarToBool(QVariant(QStringLiteral("true"))));
    EXPECT_THROW(VarToBool(QVariant()), EConvertError);
    EXPECT_THROW(VarToBool(QVariant(QStringLiteral("maybe"))), EConvertError);
}

TEST(Format, NumbersInAFormatOfThePlatform)
{
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"Total:,0", 3, "Total:3"},
        {"Total:,0", 1234567, "Total:1.234.567"},
        {"#,##0.00", 1234.5, "1.234,50"},
        {"0.##", 2.5, "2,5"},
        {"0.##", 2, "2"},
        {"000", 7, "007"},
        {"0", -0.4, "0"},
        {"\"R$ \"#,##0.00", -1234.567, "-R$ 1.234,57"},
        {"#", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected)) << c.format;
}

TEST(Format, DatesInAFormatOfThePlatform)
{
    const QDateTime at(QDate(2026, 1, 2), QTime(3, 4, 5));
    struct Case {
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {"dd/mm/yyyy", "02/01/2026"},
        {"d/m/yy", "2/1/26"},
        {"hh:nn:ss", "03:04:05"},
        {"h:n:s", "3:4:5"},
        {"yyyy-mm-dd", "2026-01-02"},
        {"dd/mm/yyyy hh:nn", "02/01/2026 03:04"},
        {"mmm", "Jan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.format), at), QString::fromLatin1(c.text)) << c.format;
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime()), QString());
    // The separators of the settings, read again when they change.
    TFormatSettings& settings = FormatSettings();
    const TFormatSettings saved = settings;
    settings.DateSeparator = QLatin1Char('.');
    settings.TimeSeparator = QLatin1Char('h');
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), at), QStringLiteral("02.01.2026 03h04"));
    settings = saved;
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), at), QStringLiteral("02/01/2026 03:04"));
}
