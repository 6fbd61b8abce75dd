// The link label: what a click opens, its colours before and after, and that a setter without a change does
// not repaint.
#include "ScriptedPrompt.h"
#include "common/ui/URLLabel.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The filter counts from the moment it is installed, so create the counter after the widget's
    // first paints have been handled if those are not to count.
    explicit PaintCounter(QWidget& w) { w.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        // Returning false passes the event on, so the widget still paints itself while it is being
        // counted.
        return false;
    }
};
}

TEST(URLLabel, StartsUnderlinedInTheHighlightColourWithAHand)
{
    THvURLLabel l;
    EXPECT_EQ(l.text(), QStringLiteral("TURLabel"));
    EXPECT_TRUE(l.font().underline());
    EXPECT_EQ(l.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(l.Visited());
    EXPECT_EQ(l.VisitedColor(), QColor(0x80, 0x00, 0x80));
    EXPECT_EQ(l.UnvisitedColor(), l.palette().color(QPalette::Highlight));
    EXPECT_EQ(l.fontColour(), l.UnvisitedColor());
}

TEST(URLLabel, AClickOpensTheUrlOrElseTheCaption)
{
    RecordingLauncher launcher;
    struct Case {
        const char* url;
        const char* caption;
        const char* opened;   // nullptr: nothing
    };
    const Case cases[] = {
        {"  https://halvernsoft.example.com/  ", "Visit us", "https://halvernsoft.example.com/"},
        {"", "https://www.example.org/", "https://www.example.org/"},
        {"   ", "  www.example.net ", "www.example.net"},
        {" ", "  ", nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // One launcher serves all rows, so the documents of the row before must go first.
        launcher.documents.clear();
        THvURLLabel l;
        l.setURL(QString::fromLatin1(c.url));
        l.setText(QString::fromLatin1(c.caption));
        QSignalSpy clicked(&l, &THvURLLabel::clicked);
        // The label is never shown. QTest clicks the middle of the widget, so it gets a definite
        // size.
        l.resize(200, 20);
        QTest::mouseClick(&l, Qt::LeftButton);
        EXPECT_EQ(clicked.count(), 1);   // the click's own handler runs in every case
        if (c.opened) {
            EXPECT_EQ(launcher.documents, QStringList{QString::fromLatin1(c.opened)});
            EXPECT_TRUE(l.Visited());
            EXPECT_EQ(l.fontColour(), l.VisitedColor());
        } else {
            EXPECT_TRUE(launcher.documents.isEmpty());
            EXPECT_FALSE(l.Visited());
            EXPECT_EQ(l.fontColour(), l.UnvisitedColor());
        }
    }
}

TEST(URLLabel, SettersRepaintOnlyOnAChange)
{
    THvURLLabel l;
    l.setText(QStringLiteral("link"));
    l.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
    QApplication::processEvents();
    // Installed only after the window is exposed and its pending events are handled, so the count
    // belongs to the setters alone.
    PaintCounter paints(l);

    l.SetVisited(false);
    l.SetVisitedColor(l.VisitedColor());
    l.SetUnvisitedColor(l.UnvisitedColor());
    // Repaints are requested through the event queue. Without running it, a count of 0 would prove
    // nothing.
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 0);

    l.SetVisited(true);
    QApplication::processEvents();
    EXPECT_GT(paints.count, 0);
    EXPECT_EQ(l.fontColour(), l.VisitedColor());

    l.SetVisitedColor(Qt::darkGreen);   // the colour shown follows the state's colour
    EXPECT_EQ(l.fontColour(), QColor(Qt::darkGreen));
    // The label is still visited, so the new unvisited colour must not show until
    // SetVisited(false) below.
    l.SetUnvisitedColor(Qt::red);
    EXPECT_EQ(l.fontColour(), QColor(Qt::darkGreen));
    l.SetVisited(false);
    EXPECT_EQ(l.fontColour(), QColor(Qt::red));
}
