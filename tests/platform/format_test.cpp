#include "platform/format.h"

#include "common/common_test.h"

#include <gtest/gtest.h>

namespace kx::common
{
namespace
{

TEST(Format, Numbers)
{
    const struct {
        QVariant value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {1234.5, "0.00", "1234.50"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {-1.005, "0.00", "-1.01"},
        {-0.001, "0.00", "0.00"}, // no sign on a zero
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {0, "#,##0.00", "0.00"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {999.999, "#,##0.00", "1,000.00"},
        {0.5, "$.00", "$.50"},
        {12.3, "$.00", "$12.30"},
        {0, "$.00", "$.00"},
        {-5, "$.00", "-$5.00"},
        {1234.5, "$#,##0.00", "$1,234.50"},
        {12345.678, "###0.00", "12345.68"},
        {0.5, ".000", ".500"},
        {0.256, "0.0%", "25.6%"},
        {5, "#.##", "5."},
        {1.5, "0.0#", "1.5"},
        {1.256, "0.0#", "1.26"},
        {42, "000", "042"},
        {1234, "00", "1234"},
        {7, "\"No. \"0", "No. 7"},
        {7, "\\#0", "#7"},
        {5551234567.0, "(###) ###-####", "(555) 123-4567"},
        {0, "0.00;(0.00);\"zero\"", "zero"},
        {-3, "0.00;(0.00)", "(3.00)"},
        {-1234.5, "Currency", "($1,234.50)"},
        {1234.5, "Standard", "1,234.50"},
        {2, "Fixed", "2.00"},
        {5, "Yes/No", "Yes"},
        {0, "Yes/No", "No"},
        {12.5, "", "12.5"},
        {1e20, "0", "100000000000000000000"},
        {QStringLiteral("12.5"), "0.00", "12.50"},
        {QStringLiteral("abc"), "0.00", "abc"},
        {QVariant(), "0.00", ""},
        {QVariant(), "0;0;0;\"none\"", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value::formatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text))
            << c.value.toString().toStdString() << " " << c.pattern;
    EXPECT_EQ(value::formatNumber(Currency::fromRaw(123456789), "#,##0.00"), QStringLiteral("12,345.68"));
}

TEST(Format, Dates)
{
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9));
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"mm/dd/yyyy", "03/05/2024"},
        {"m/d/yyyy", "3/5/2024"},
        {"mmm dd yyyy", "Mar 05 2024"},
        {"yyyymmdd", "20240305"},
        {"YYYYMMDD", "20240305"},
        {"yyyy,mm,dd", "2024,03,05"},
        {"mmddyy", "030524"},
        {"mm-dd-yyyy", "03-05-2024"},
        {"mmyy", "0324"},
        {"mmmm d, yyyy", "March 5, 2024"},
        {"dddd", "Tuesday"},
        {"ddd", "Tue"},
        {"y", "65"},
        {"Long Date", "Tuesday, March 5, 2024"},
        {"Short Date", "3/5/2024"},
        {"Medium Date", "05-Mar-24"},
        {"hh:mm:ss", "14:07:09"},
        {"hhmmss", "140709"},
        {"h:nn AM/PM", "2:07 PM"},
        {"h:nn am/pm", "2:07 pm"},
        {"h:nn A/P", "2:07 P"},
        {"hh:mm:ss AMPM", "02:07:09 PM"},
        {"mm/dd/yyyy hh:mm", "03/05/2024 14:07"},
        {"\"Date: \"mm/dd/yyyy", "Date: 03/05/2024"},
        {"General Date", "3/5/2024 2:07:09 PM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value::formatDate(at, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text)) << c.pattern;

    EXPECT_EQ(value::formatDate(QDate(2024, 3, 5), "General Date"), QStringLiteral("3/5/2024"));
    EXPECT_EQ(value::formatDate(QDate(2024, 3, 5), "hh:mm:ss"), QStringLiteral("00:00:00"));
    EXPECT_EQ(value::formatTime(QTime(9, 5, 3), "hh:mm:ss"), QStringLiteral("09:05:03"));
    EXPECT_EQ(value::formatTime(QTime(0, 0), "h:nn AM/PM"), QStringLiteral("12:00 AM"));
    EXPECT_EQ(value::formatTime(QTime(12, 30), "h:nn AM/PM"), QStringLiteral("12:30 PM"));
    EXPECT_EQ(value::formatDate(QDate(), "mm/dd/yyyy"), QString());
}

TEST(Format, AnyValue)
{
    EXPECT_EQ(value::formatValue(QDate(2024, 3, 5), "yyyymmdd"), QStringLiteral("20240305"));
    EXPECT_EQ(value::formatValue(QStringLiteral("3/5/2024"), "yyyymmdd"), QStringLiteral("20240305"));
    EXPECT_EQ(value::formatValue(12.5, "0.00"), QStringLiteral("12.50"));
    EXPECT_EQ(value::formatValue(QStringLiteral("ABC"), "0.00"), QStringLiteral("ABC"));
    EXPECT_EQ(value::formatValue(QVariant(), "mm/dd/yyyy"), QString());
}

} // namespace
} // namespace kx::common
