#include "data/DataModule.h"

#include <QStringListModel>
#include <gtest/gtest.h>

namespace {

TEST(GridReport, PageHoldsTitleCaptionLinesAndEveryCell)
{
    QStringListModel grid({QStringLiteral("01,02,03"), QStringLiteral("<04> & 05")});
    grid.setHeaderData(0, Qt::Horizontal, QStringLiteral("COMBS"));
    const QString html = TDataModule2::GridReportHtml(grid, {QStringLiteral("Standard: 01,02"), QStringLiteral("Rows: 2")},
                                                      QStringLiteral("Combinations"), true);
    const QStringList parts = {QStringLiteral("<h2>Dravik Ternis</h2>"), QStringLiteral("<b>Combinations</b>"),
                               QStringLiteral("Standard: 01,02<br/>Rows: 2"), QStringLiteral("border=\"1\""),
                               QStringLiteral("<td>01,02,03</td>"), QStringLiteral("<td>&lt;04&gt; &amp; 05</td>")};
    int at = 0;
    for (const QString& p : parts) {
        const int found = html.indexOf(p, at);
        EXPECT_GE(found, 0) << p.toStdString();
        at = std::max(at, found);
    }
    EXPECT_TRUE(TDataModule2::GridReportHtml(grid, {}, QString(), false).contains(QStringLiteral("border=\"0\"")));
}

}   // namespace
