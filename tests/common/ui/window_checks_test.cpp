// The shared window checks catch the kinds of fault a person meets: a command's tool button without a picture,
// a window title its title bar shortens, a status-bar text wider than its panel. And the program's helpers
// that keep clear of them: dialog titles widened to show whole, every command's own picture drawn.
#include "UiChecks.h"
#include "common/platform/ui/WindowTitleFit.h"
#include "common/ui/CommandButton.h"
#include "common/ui/CommandPictures.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

namespace {
bool mentions(const QStringList& problems, const QString& what)
{
    return !problems.filter(what).isEmpty();
}
}

TEST(WindowChecks, AToolButtonOfACommandWithoutAPictureIsAFault)
{
    ui_checks::NoIconTheme bare;
    QWidget bar;
    auto* layout = new QHBoxLayout(&bar);
    auto* action = new QAction(QStringLiteral("Something"), &bar);
    auto* bareButton = new QToolButton(&bar);
    bareButton->setObjectName(QStringLiteral("tbNoSuchCommand"));
    bareButton->setDefaultAction(action);
    StyleCommandButton(bareButton, action, QStringLiteral("Sm"), 28);
    layout->addWidget(bareButton);
    // A command the program draws a picture for gets it when its button is styled.
    auto* filter = new QAction(QStringLiteral("Filter"), &bar);
    auto* filterButton = new QToolButton(&bar);
    filterButton->setObjectName(QStringLiteral("tbFilter"));
    filterButton->setDefaultAction(filter);
    StyleCommandButton(filterButton, filter, QStringLiteral("Flt"), 28);
    layout->addWidget(filterButton);
    bar.show();
    QApplication::processEvents();

    const QStringList found = ui_checks::problems(bar);
    EXPECT_TRUE(mentions(found, QStringLiteral("tbNoSuchCommand \"Sm\" shows no picture"))) << ui_checks::text(found);
    EXPECT_FALSE(mentions(found, QStringLiteral("tbFilter"))) << ui_checks::text(found);
    EXPECT_FALSE(filter->icon().isNull());
    EXPECT_EQ(filterButton->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST(WindowChecks, ATitleTheTitleBarShortensIsAFault)
{
    QWidget window;   // not a dialog: nothing widens it
    window.setWindowTitle(QStringLiteral("Dravik Ternis - Filter Draws"));
    window.resize(150, 100);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(mentions(ui_checks::problems(window), QStringLiteral("the title \"Dravik Ternis - Filter Draws\" is cut")));
    window.resize(TitleBarWidth(window.windowTitle()), 100);
    EXPECT_FALSE(mentions(ui_checks::problems(window), QStringLiteral("the title")));
}

TEST(WindowChecks, ADialogIsWidenedSoThatItsTitleShowsWhole)
{
    for (const QString& title : {QStringLiteral("Dravik Ternis - Filter Draws"), QStringLiteral("Go To Row Number ..."),
                                 QStringLiteral("Dravik Ternis - Ticket Printing")}) {
        QDialog dialog;
        dialog.setWindowTitle(title);
        dialog.resize(120, 80);
        dialog.show();
        QApplication::processEvents();
        EXPECT_GE(dialog.width(), TitleBarWidth(title)) << title.toStdString();
        ui_checks::expectReadable(dialog, {}, title.toStdString());
        // A longer title set while it shows widens it again.
        dialog.setWindowTitle(title + QStringLiteral(" - a long game name"));
        QApplication::processEvents();
        EXPECT_GE(dialog.width(), TitleBarWidth(dialog.windowTitle())) << title.toStdString();
    }
}

TEST(WindowChecks, AStatusBarTextWiderThanItsPanelIsAFault)
{
    QMainWindow window;
    window.resize(400, 200);
    auto* panel = new QLabel(QStringLiteral("3,621 draws"));
    panel->setObjectName(QStringLiteral("StatusPanel1"));
    window.statusBar()->addWidget(panel);
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(mentions(ui_checks::problems(window), QStringLiteral("StatusPanel1")));

    // A text put in after the layout, in a panel that keeps its old width.
    panel->setFixedWidth(panel->fontMetrics().horizontalAdvance(QStringLiteral("0 draws")) + 4);
    panel->setText(QStringLiteral("3,621 draws in the filter"));
    QApplication::processEvents();
    EXPECT_TRUE(mentions(ui_checks::problems(window), QStringLiteral("StatusPanel1 \"3,621 draws in the filter\" text is wider than its panel")))
        << ui_checks::text(ui_checks::problems(window));

    window.statusBar()->showMessage(QString(200, QLatin1Char('m')));
    EXPECT_TRUE(mentions(ui_checks::problems(window), QStringLiteral("is wider than the bar")));
}

// Every picture the program draws shows something at the smallest size.
TEST(CommandPictures, EveryPictureIsDrawn)
{
    for (int i = int(CommandPicture::Filter); i <= int(CommandPicture::StandardProbability); ++i) {
        const QImage image = CommandPictureIcon(CommandPicture(i)).pixmap(16, 16).toImage();
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(drawn, 20) << "picture " << i;
    }
    EXPECT_TRUE(CommandPictureIcon(QStringLiteral("noSuchCommand")).isNull());
}
