// The shared window checks catch the kinds of fault a person meets: a command's tool button without a picture,
// a window title its title bar shortens, a status-bar text wider than its panel. And the program's helpers
// that keep clear of them: dialog titles widened to show whole, every command's own picture drawn.
#include "UiChecks.h"
#include "common/platform/ui/WindowTitleFit.h"
#include "common/ui/CommandButton.h"
#include "common/ui/CommandPictures.h"

#include <QAction>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

namespace {
bool mentions(const QStringList& problems, const QString& what)
{
    return !problems.filter(what).isEmpty();
}

// A dialog as the program's are made: its title set in its constructor, before anything is laid out; rows of
// long labels (a column `labelsWidth` wide), and a group of two short radio buttons.
class TitledDialog : public QDialog {
public:
    TitledDialog(const QString& title, QWidget* parent, int labelsWidth = 560) : QDialog(parent)
    {
        setWindowTitle(title);
        auto* grid = new QGridLayout(this);
        for (int row = 0; row < 12; ++row) {
            grid->addWidget(new QLabel(QStringLiteral("Numbers you select from a number-panel ...... row %1").arg(row), this),
                            row, 0);
            grid->addWidget(new QSpinBox(this), row, 1);
        }
        auto* lowest = new QGroupBox(this);
        auto* radios = new QHBoxLayout(lowest);
        radios->addWidget(new QRadioButton(QStringLiteral("0"), lowest));
        radios->addWidget(new QRadioButton(QStringLiteral("1"), lowest));
        grid->addWidget(lowest, 12, 0, 1, 2);
        grid->setColumnMinimumWidth(0, labelsWidth);
    }
};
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

// A dialog with a parent, titled in its constructor and shown without a size of its own, opens at its layout's
// size hint (also where that is more than two thirds of the screen) and keeps its layout's minimum; a title wider
// than that widens it, no further than the screen. One sized from a window larger than the screen opens on the
// screen's free area, frame and all.
TEST(WindowTitleFit, AParentedDialogTitledInItsConstructorOpensAtItsSizeHint)
{
    QWidget main;
    main.resize(700, 500);
    main.show();
    const QRect free = main.screen()->availableGeometry();
    const QString longTitle = QStringLiteral("Dravik Ternis - Update Game - ") + QString(60, QLatin1Char('W'));
    // Wider than two thirds of the screen.
    const int labelsWidth = free.width() * 3 / 4 - 60;
    for (const QString& title : {QStringLiteral("Dravik Ternis - New Game"), longTitle}) {
        TitledDialog dialog(title, &main, labelsWidth);
        dialog.show();
        QApplication::processEvents();
        const QSize room = free.size() - (dialog.frameGeometry().size() - dialog.size());
        const QSize hint = dialog.layout()->totalSizeHint();
        ASSERT_GT(hint.width(), free.width() * 2 / 3);
        EXPECT_GE(dialog.width(), std::min(hint.width(), room.width())) << title.toStdString();
        EXPECT_GE(dialog.height(), std::min(hint.height(), room.height())) << title.toStdString();
        EXPECT_GE(dialog.width(), std::min(TitleBarWidth(title), room.width())) << title.toStdString();
        EXPECT_LE(dialog.width(), std::max(hint.width(), room.width())) << title.toStdString();
        EXPECT_EQ(dialog.minimumSize(), dialog.layout()->totalMinimumSize()) << title.toStdString();
        EXPECT_TRUE(free.contains(dialog.frameGeometry())) << title.toStdString();
        if (TitleBarWidth(title) <= room.width())
            ui_checks::expectReadable(dialog, {}, title.toStdString());
    }

    main.move(free.topLeft() + QPoint(0, free.height() / 2));
    TitledDialog tall(QStringLiteral("Top Sets"), &main);
    tall.resize(free.width() + 100, free.height() + 100);
    tall.show();
    QApplication::processEvents();
    EXPECT_TRUE(free.contains(tall.frameGeometry()))
        << tall.frameGeometry().x() << "," << tall.frameGeometry().y() << " " << tall.frameGeometry().width() << "x"
        << tall.frameGeometry().height();
}

// What the window checks say of a window below its layout's minimum, of a minimum set below the layout's, and of
// a title of more than one line.
TEST(WindowChecks, AWindowBelowItsLayoutsMinimumOrWithATitleOfTwoLinesIsAFault)
{
    TitledDialog dialog(QStringLiteral("Filtering Options"), nullptr);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(ui_checks::sizeProblems(dialog).isEmpty()) << ui_checks::text(ui_checks::sizeProblems(dialog));

    dialog.setMinimumWidth(300);   // as a fitter that knows nothing of the layout would
    dialog.resize(300, dialog.height());
    QApplication::processEvents();
    const QStringList found = ui_checks::problems(dialog);
    EXPECT_TRUE(mentions(found, QStringLiteral("below its layout's minimum"))) << ui_checks::text(found);
    EXPECT_TRUE(mentions(found, QStringLiteral("the window's minimum 300x"))) << ui_checks::text(found);
    EXPECT_TRUE(mentions(found, QStringLiteral("QLabel \"Numbers you select from a number-panel"))) << ui_checks::text(found);

    dialog.setWindowTitle(QStringLiteral("Print : [Detailed Report of Hits\r\nComplete Wheeling System]"));
    EXPECT_TRUE(mentions(ui_checks::problems(dialog), QStringLiteral("is more than one line")));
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
