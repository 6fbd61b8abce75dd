// "Update Draws via Internet" from the Draw Maintenance page, against a local HTTP server.
#include "draw_maintenance_fixture.h"
#include "LocalHttpServer.h"

#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"
#include "data/ui/HttpGetForm.h"

#include <QListWidget>

using namespace drawmaint_test;

namespace {

// Runs the internet draw update from end to end through the main window. The fixture starts a
// local HTTP server and stores its address as the default update URL; the test then writes the
// game files, opens a game and triggers the command, while a callback works the modal window.
// Results are read back from the open table, the status bar and the linked game's own file.
class DrawUpdateCommand : public DrawMaintenanceWindow {
protected:
    void SetUp() override
    {
        DrawMaintenanceWindow::SetUp();
        ASSERT_TRUE(server.listen());
        // Stored once listening has succeeded and before the test calls start(), so the program
        // finds the local address in its settings from the beginning.
        RegSettings().WriteString(URLSettingsSection(), QStringLiteral("DefaultUpdateURL"), server.baseUrl());
    }

    LocalHttpServer server;
};

// The open game's new draws come in: the grid and the status bar show them, the linked game follows, and the
// tool button and the menu item run the same window.
TEST_F(DrawUpdateCommand, NewDrawsOfTheOpenGameShowAndTheLinkedGameFollows)
{
    fixture::GameDef power{.name = QStringLiteral("Power"), .maxNumber = 59, .selection = 5, .numsDrawn = 5,
                           .bonus = 1, .drawDays = QStringLiteral("7"), .bonusIsPB = true,
                           .linkedGames = QStringLiteral("PowerBonus")};
    fixture::GameDef single{.name = QStringLiteral("PowerBonus"), .maxNumber = 39, .selection = 1, .numsDrawn = 1,
                            .drawDays = QStringLiteral("7")};
    fixture::WriteGamesTable(fixture::GamesFile(), {power, single});
    WriteDraws(QStringLiteral("Power"), 5, 1, WeeklyDraws(3, 5, 1));
    // The linked game starts with no draws, so its five rows below come from Power's bonus
    // numbers: the served row "11,12,13,14,15;16" becomes "2020-02-01|16".
    WriteDraws(QStringLiteral("PowerBonus"), 1, 0, {});
    start();
    open(QStringLiteral("Power"));
    ASSERT_EQ(draws().RecordCount(), 3);

    // Two more Saturdays: 2020-01-25 and 2020-02-01 as day serials.
    server.route(QStringLiteral("/power.txt"),
                 LocalHttpServer::text("43855;01,02,03,04,05;06\r\n43862;11,12,13,14,15;16\r\n"));
    // The second pass downloads the same two draws again and still expects 3 + 2 = 5 rows, so
    // dates already present must not be added twice.
    for (Cmd id : {Cmd::tbUpdDrawsInternet, Cmd::mnUpdDrawsInternet}) {
        SCOPED_TRACE(CommandName(id).toStdString());
        bool shown = false;
        onModal<THttpGetForm>([&](THttpGetForm& w) {
            shown = true;
            w.InternetConnected = [] { return true; };
            for (int i = 0; i < w.cbxlGames->count(); ++i)
                w.cbxlGames->item(i)->setCheckState(w.cbxlGames->item(i)->text() == QStringLiteral("Power.cds")
                                                        ? Qt::Checked
                                                        : Qt::Unchecked);
            QTest::mouseClick(w.GetButton, Qt::LeftButton);
            // The download goes on after the click. EXPECT rather than ASSERT lets accept() run
            // after a timeout too, so the modal window still closes.
            EXPECT_TRUE(test_support::waitFor([&] { return !w.running(); }, 20000));
            w.accept();
        });
        ASSERT_TRUE(command(id)->isEnabled());
        command(id)->trigger();
        EXPECT_TRUE(shown);
        EXPECT_EQ(draws().RecordCount(), 5);
        EXPECT_EQ(form->statusText(1), QStringLiteral("5 drawings"));
        EXPECT_EQ(form->statusText(0), QStringLiteral("Last Draw Date 01/02/20"));   // day first by default
        const QStringList linked = fileRows(QStringLiteral("PowerBonus"));
        ASSERT_EQ(linked.size(), 5);
        EXPECT_EQ(linked.last(), QStringLiteral("2020-02-01|16"));
    }
    EXPECT_TRUE(server.wasRequested(QStringLiteral("/power.txt")));
}

}
