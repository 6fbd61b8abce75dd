/*
 * Checks the HTML text that TDataModule2::GridReportHtml builds from a table model. One test looks
 * for the title, caption, lines and escaped cells in page order and for the border switch. The
 * other has a model report an alignment per row and looks for the matching cell tags.
 */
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
    // Each search starts where the last part was found, so the parts must also come in this order.
    // A miss gives -1, and max then keeps the old position for the parts that follow.
    int at = 0;
    for (const QString& p : parts) {
        const int found = html.indexOf(p, at);
        EXPECT_GE(found, 0) << p.toStdString();
        at = std::max(at, found);
    }
    EXPECT_TRUE(TDataModule2::GridReportHtml(grid, {}, QString(), false).contains(QStringLiteral("border=\"0\"")));
}

// Counts set to the right on screen stay on the right on paper.
TEST(GridReport, CellsKeepTheirHorizontalAlignment)
{
    // Static, because the member functions of a local class cannot use automatic variables of the
    // enclosing function.
    static const std::pair<int, const char*> cases[] = {
        {int(Qt::AlignRight | Qt::AlignVCenter), "<td align=\"right\">12</td>"},
        {int(Qt::AlignHCenter | Qt::AlignVCenter), "<td align=\"center\">12</td>"},
        {int(Qt::AlignLeft | Qt::AlignVCenter), "<td>12</td>"},
    };
    class AlignedRows final : public QStringListModel {
    public:
        AlignedRows() : QStringListModel({QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12")}) {}
        QVariant data(const QModelIndex& index, int role) const override
        {
            // QStringListModel has no alignment of its own, so row n answers with case n.
            if (role == Qt::TextAlignmentRole)
                return cases[index.row()].first;
            return QStringListModel::data(index, role);
        }
    } grid;
    const QString html = TDataModule2::GridReportHtml(grid, {}, QString(), true);
    for (const auto& [alignment, cell] : cases)
        EXPECT_TRUE(html.contains(QLatin1StringView(cell))) << cell;
}

}   // namespace
