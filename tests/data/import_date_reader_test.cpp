#include "data/ImportDateReader.h"

#include <gtest/gtest.h>

namespace {

// The import reads every date of a file with one reader; whatever it reads itself must be what the date parser
// reads, and what the parser refuses it must refuse with the parser's message.
TEST(ImportDateReader, ReadsEveryDateAsTheDateParser)
{
    const FormatSettings fs;
    const QStringList formats = {"mm/dd/yyyy", "dd/mm/yyyy", "m/d/yy",       "dd-mmm-yyyy", "mmm-dd-yyyy",
                                 "mmmm d, yyyy", "yyyy-mm-dd", "dd.mm.yyyy hh:nn", "mm/dd/yy hh:nn:ss",
                                 "yyyyymmdd",  "dddd, mmmm d, yyyy", "mm/dd/yyyy am/pm", "ddmmyyyy", "d x m"};
    const QStringList texts = {"01/15/2005", "1/5/05",       "15/01/2005",       "15-Jan-2005",  "JAN-15-2005",
                               "June 12, 1982", "june 12, 1982", "Febraury 5, 2020", "2005-01-15", "15.01.2005 20:30",
                               "01/15/49 23:59:59", "01/15/50 24:00:00", "13/13/2005", "02/29/2004", "02/29/1900",
                               "02/30/2005", "",             "01/15",            "01/15/2005 extra", "abc",
                               "1/1/1",      "12/31/9999",   "01/01/0000",       "Saturday, January 15, 2005",
                               "01/15/2005 PM", "15012005",  "\u00E9t\u00E9",     "1 x 2",        "2005-1-15",
                               // one month after another, a day too many in the same month
                               "02/28/2005", "02/29/2005", "03/31/2005", "04/31/2005", "04/30/2005",
                               "01/15/2005\u00E9", "01\u00E9"};
    int readHere = 0;
    for (const QString& f : formats) {
        const ImportDateReader reader(f, fs);
        for (const QString& t : texts) {
            QString expected, got;
            try {
                expected = QString::number(ParseDateTimeByFormat(f, t, fs).ms());
            } catch (const DateConvertError& e) {
                expected = QStringLiteral("error: ") + e.message();
            }
            try {
                got = QString::number(reader.read(t).ms());
            } catch (const DateConvertError& e) {
                got = QStringLiteral("error: ") + e.message();
            }
            EXPECT_EQ(got, expected) << f.toStdString() << " / " << t.toStdString();
            DateTime v;
            const bool read = reader.tryRead(t, v);
            if (read) {
                ++readHere;
                EXPECT_EQ(QString::number(v.ms()), expected) << f.toStdString() << " / " << t.toStdString();
            }
            // The bytes of a file read as Latin-1 give the same.
            const QByteArray latin1 = t.toLatin1();
            DateTime w;
            EXPECT_EQ(reader.tryRead(QLatin1StringView(latin1), w), read) << f.toStdString() << " / " << t.toStdString();
            if (read) {
                EXPECT_EQ(w.ms(), v.ms()) << f.toStdString() << " / " << t.toStdString();
            }
        }
    }
    // Most of these the reader reads itself; day names, AM/PM and unknown letters go to the parser.
    EXPECT_GT(readHere, 40);
    EXPECT_TRUE(ImportDateReader("mm/dd/yyyy", fs).readsItself());
    EXPECT_FALSE(ImportDateReader("dddd, mmmm d, yyyy", fs).readsItself());
    EXPECT_FALSE(ImportDateReader("", fs).readsItself());
}

}   // namespace
