/*
 * Lays out the paper listings as lists of text lines; nothing here prints or keeps state between
 * calls. Columns are lined up by counting blanks, and because a blank is half a digit wide a
 * missing character usually costs two of them. LinesOnPaperPages does the paging: it fills columns
 * from top to bottom, joins them into rows and closes a page when its last column is full. The
 * other functions return one run of lines without page breaks.
 */
#include "slipprint/PaperListings.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
QString Blanks(int n) { return QString(std::max(0, n), QLatin1Char(' ')); }
}

QString PadToWidth(const QString& text, int width)
{
    // For width 12 and an 8-character text this puts 8 blanks in front. A text that is too long
    // gives a negative count, which Blanks turns into none.
    return Blanks(2 * (width - int(text.size()))) + text;
}

QStringList Pick34ListLines(int tag, const QStringList& pick3, const QStringList& pick4)
{
    QStringList out;
    const QString indent = Blanks(4);
    if (tag == 34 || tag == 44) {
        out << (tag == 34 ? QStringLiteral("Pick 3") : QStringLiteral("Pick 4"));
        for (const QString& line : tag == 34 ? pick3 : pick4)
            out << indent + line;
        return out;
    }
    out << QStringLiteral("Pick 3 & 4");
    const qsizetype rows = std::max(pick3.size(), pick4.size());
    for (qsizetype i = 0; i < rows; ++i) {
        // Once pick3 has run out, 19 blanks stand in for indent, text and gap, so that the pick4
        // entry stays in the right-hand column.
        QString line = i < pick3.size() ? indent + pick3[i] + Blanks(8) : Blanks(9) + Blanks(10);
        if (i < pick4.size())
            line += pick4[i];
        out << line;
    }
    return out;
}

int ListingColumns(int r)
{
    if (r < 5)
        return 5;
    if (r <= 8)
        return 4;
    if (r <= 11)
        return 3;
    if (r <= 18)
        return 2;
    return 1;
}

ListingPages LinesOnPaperPages(const QString& title, int headerLines, const QStringList& lines, int r,
                               int printLines, bool multiColumns)
{
    ListingPages pages;
    if (lines.isEmpty())
        return pages;
    QStringList page = title.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!multiColumns) {
        for (const QString& line : lines)
            page << QStringLiteral("  ") + line;
        pages.push_back(page);
        return pages;
    }

    const int columns = ListingColumns(r);
    const int width = r * 3 + 6;
    // With 60 print lines and 5 header lines the first page has 55 rows and later ones 60. The
    // lower bound of 1 keeps the row index valid when the header takes the whole page.
    int rows = std::max(1, printLines - headerLines);   // the first page's columns; later pages take printLines
    std::vector<QString> rowTexts;
    int column = 0;
    int row = 0;
    auto flushPage = [&] {
        for (QString& text : rowTexts) {
            // Drops the gap behind the last column. Rows that received no text stay empty and are
            // left out, which happens on a short last page.
            text.chop(4);
            if (!text.isEmpty())
                page << text;
        }
        pages.push_back(page);
        page.clear();
        rowTexts.clear();
        column = 0;
        row = 0;
        rows = std::max(1, printLines);
    };
    for (const QString& line : lines) {
        // The row texts are sized when a page's first line arrives, because flushPage may just
        // have changed `rows`.
        if (row == 0 && column == 0)
            rowTexts.assign(rows, QString());
        rowTexts[row] += QStringLiteral("  ") + PadToWidth(line, width) + Blanks(4);
        if (++row == rows) {
            row = 0;
            if (++column == columns)
                flushPage();
        }
    }
    if (row > 0 || column > 0)
        flushPage();
    return pages;
}

QStringList SheetNumbersLines(const QString& gameName, const QString& standard, const QString& variable,
                              const QStringList& combinations, int panels)
{
    QStringList out{gameName, QStringLiteral("Standart Numbers : ") + standard,
                    QStringLiteral("Variable Numbers : ") + variable, QString(), QStringLiteral("Combinations")};
    const int group = std::max(1, panels);
    for (qsizetype i = 0; i < combinations.size(); ++i) {
        if (i > 0 && i % group == 0)
            out << QString();
        out << Blanks(4) + combinations[i];
    }
    return out;
}

QStringList TicketSheetLines(const QString& gameName, const QStringList& boards)
{
    QStringList out{gameName, QString()};
    out << boards;
    return out;
}

QString DrawListLine(const QString& dateText, const QString& numbers, const QStringList& bonuses, int numsDrawn)
{
    const QString gap = Blanks(4 + 2 * std::max(0, 10 - int(dateText.size())));
    QString line = dateText + gap + numbers;
    if (bonuses.isEmpty())
        return line + QLatin1Char(' ');
    // The width the date, gap and numbers should take, at two digits and a separator each: 5
    // numbers need 14 characters. Numbers one character short get 8 blanks before the first bonus
    // instead of 6; after that the line is long enough and later bonuses get 6.
    const int width = int(dateText.size() + gap.size()) + 3 * numsDrawn - 1;
    for (const QString& bonus : bonuses) {
        const int shortBy = std::max(0, width - int(line.size()));
        line += Blanks(4 + 2 + 2 * shortBy) + bonus;
    }
    return line;
}
