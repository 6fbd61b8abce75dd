// Date texts that the tables write and read back (field texts, filter values, exports) keep their value under a
// locale whose short date has a two-digit year.
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "common/GameRecord.h"
#include "data/DatasetExport.h"
#include "data/table/Table.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The locale's formats as a US machine has them: "m/d/yy", 12-hour times.
class TwoDigitYearLocale : public ::testing::Test {
protected:
    // DefaultFormatSettings() hands out the shared settings themselves, so they are saved before
    // the change and TearDown puts them back for the tests that run later.
    void SetUp() override
    {
        saved_ = DefaultFormatSettings();
        DefaultFormatSettings() = FormatSettings();
        DefaultFormatSettings().shortDateFormat = "m/d/yy";
    }
    void TearDown() override { DefaultFormatSettings() = saved_; }

private:
    FormatSettings saved_;
};

}   // namespace

// The field's own text is the only thing carried from one SetAs call to the next. With a two-digit
// year "1/1/00" could be 1900 or 2000, so the range covers two centuries, where such a text would
// lose its century.
TEST_F(TwoDigitYearLocale, FieldTextsReadBackEveryDayFrom1900To2100)
{
    const FieldType kinds[] = {FieldType::Date, FieldType::DateTime};
    for (FieldType kind : kinds) {
        Table t;
        t.AddFieldDef("D", kind);
        t.CreateDataSet();
        t.Append();
        Field& d = t.FieldByName("D");
        int wrong = 0;
        for (DateTime day = DateTime::encode(1900, 1, 1); day <= DateTime::encode(2100, 12, 31); day = day.addDays(1)) {
            // Date-times also carry a draw slot on every third day.
            const DateTime v = kind == FieldType::DateTime && day.dayNumber() % 3 == 0 ? day.addMinutes(2) : day;
            d.SetAsDateTime(v);
            const QString text = d.AsString();
            d.SetAsString(text);
            // Every mismatch is counted, but only the first three are printed; the total is
            // checked after the loop.
            if (d.AsDateTime() != v && ++wrong <= 3)
                ADD_FAILURE() << FieldTypeName(kind).toStdString() << ": " << text.toStdString() << " reads back as "
                              << FormatDateTime("yyyy-mm-dd hh:nn", d.AsDateTime()).toStdString();
        }
        EXPECT_EQ(wrong, 0) << FieldTypeName(kind).toStdString();
        // The record was only a place to hold the field and is never posted.
        t.Cancel();
    }
}

TEST_F(TwoDigitYearLocale, FilterValuesFindTheDayTheyName)
{
    Table t;
    t.AddFieldDef("DATE", FieldType::DateTime);
    t.CreateDataSet();
    // Month and day are the same throughout, so only the year tells the records apart. 1949 and
    // 2049, like 1982 and 2082, share their last two digits: a filter that compared those alone
    // would find two records instead of one.
    const DateTime days[] = {DateTime::encode(1949, 1, 2), DateTime::encode(1982, 1, 2), DateTime::encode(2019, 1, 2),
                             DateTime::encode(2049, 1, 2), DateTime::encode(2082, 1, 2)};
    for (DateTime day : days) {
        t.Append();
        t.FieldByName("DATE").SetAsDateTime(day);
        t.Post();
    }
    t.FieldByName("DATE").SetDisplayFormat("mm/dd/yy");   // the draw grid's format
    // Four-digit years must be taken as written, although both the locale and the display format
    // show two digits. A two-digit year needs a century: 82 means 1982 here, not 2082, and 19
    // means 2019.
    const struct {
        const char* value;   // as a filter is given it
        DateTime day;
    } cases[] = {
        {"1/2/1982", DateTime::encode(1982, 1, 2)},   // the field's own text, as a value picker takes it
        {"1/2/1949", DateTime::encode(1949, 1, 2)},   {"1/2/2082", DateTime::encode(2082, 1, 2)},
        {"01/02/82", DateTime::encode(1982, 1, 2)},   // typed as the grid shows it
        {"01/02/19", DateTime::encode(2019, 1, 2)},
    };
    for (const auto& c : cases) {
        t.SetFilter(QStringLiteral("DATE = '%1'").arg(c.value));
        t.SetFiltered(true);
        ASSERT_EQ(t.RecordCount(), 1) << c.value;
        t.First();
        EXPECT_EQ(t.FieldByName("DATE").AsDateTime(), c.day) << c.value;
        t.SetFiltered(false);
    }
}

TEST_F(TwoDigitYearLocale, ExportedDrawDatesReadBack)
{
    TestEnv::resetHome();
    InitialiseGameState();
    // With two draws a day the minute after midnight tells the draws apart, so the export has to
    // keep the time too: the record of 1 March 1982 must come back with its minute 1.
    CurrentGame.DrawsPerDay = 2;
    CurrentGame.DateFormat = "mm/dd/yy";
    Table t;
    t.AddFieldDef("DATE", FieldType::DateTime);
    t.AddFieldDef("DRAW", FieldType::String, 5);
    t.CreateDataSet();
    const DateTime draws[] = {DateTime::encode(1949, 3, 1), DateTime::encode(1982, 3, 1).addMinutes(1),
                              DateTime::encode(2050, 3, 1)};
    for (DateTime v : draws) {
        t.Append();
        t.FieldByName("DATE").SetAsDateTime(v);
        t.FieldByName("DRAW").SetAsString("01,02");
        t.Post();
    }
    ExportDatasetText(t, "Draws.csv", ";", false);
    QFile f(TestEnv::home() + "Draws.csv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after a final line end. Three lines for three records
    // also means that no heading line was written.
    const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString date = lines[i].section(';', 0, 0);
        DateTime back;
        // The text is read with a four-digit year although the game's format has two, so 1949 and
        // 2050 come back in their own centuries only if the export wrote the full year.
        ASSERT_TRUE(ReadWholeDateTimeByFormat("mm/dd/yyyy hh:nn", date, back)) << date.toStdString();
        EXPECT_EQ(back, draws[i]) << date.toStdString();
    }
}
