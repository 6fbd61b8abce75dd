/*
 * Checks the dialog that renames a game and the table viewer it opens on the way. The fixture
 * stores two games, gives the first one draws and settings, and opens its draw file, so a rename
 * has a table row, a file, settings and an open table to deal with. A rename asks its question,
 * shows the games list in a modal viewer and only then changes anything. The answers to both
 * therefore have to be in place before OK is clicked.
 */
#include "../GamesFixture.h"
#include "DialogTestSupport.h"
#include "ScriptedPrompt.h"

#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"
#include "data/table/TableModel.h"
#include "data/ui/RenameDlg.h"
#include "data/ui/ShowDset.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace gamesfixture;
using namespace dialogtest;

namespace {
class RenameDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetFolder();
        params.SetFileName(GameParamsFile());
        EnsureGameNameIndex(params);
        addGame(params, lotto(QStringLiteral("Lotto A"), 6, 1));
        addGame(params, lotto(QStringLiteral("Lotto C"), 5, 0, 39));
        addDraws(QStringLiteral("Lotto A"), 3);
        RegSettings reg;
        // The game has one section of its own and one for each printer, so a rename has two kinds
        // of section to carry over.
        reg.WriteInteger(GameSection(QStringLiteral("Lotto A")), QStringLiteral("AnyPairNo"), 6);
        reg.WriteString(GamePrinterSection(QStringLiteral("Lotto A"), QStringLiteral("Laser")), QStringLiteral("LEFTMARGIN"),
                        QStringLiteral("4.5"));
        draws.SetFileName(DrawFilePath(QStringLiteral("Lotto A")));
        // Opened last, once the file has its draws, so that each rename starts with the game's
        // file in use.
        OpenDrawDataset(draws);
    }

    // Types the new name and clicks OK.
    void rename(TRenameFrm& dlg, const QString& name)
    {
        // Keys are sent to the edit one by one, so the old text has to go first or the new name
        // would be added to it.
        dlg.NewNameEdit->clear();
        QTest::keyClicks(dlg.NewNameEdit, name);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    }

    Table params;
    Table draws;
};
}   // namespace

TEST_F(RenameDialogTest, RenamesAfterTheQuestionAndTheGamesList)
{
    ScriptedPrompt prompt;
    // The draw file's path is enough: folder and ending are dropped to get "Lotto A". Other tests
    // pass the bare name.
    TRenameFrm dlg(params, draws, drawBase() + QStringLiteral("Lotto A.cds"));
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Rename Game"));
    EXPECT_EQ(dlg.OldNameEdit->text(), QStringLiteral("Lotto A"));
    EXPECT_TRUE(dlg.OldNameEdit->isReadOnly());
    ui_checks::checkAndShoot(dlg, QStringLiteral("rename-game"));

    // The question already shows the capitalised name, although "lotto b" is typed.
    prompt.expectAsk(QStringLiteral("Rename \"Lotto A\" to \"Lotto B\" ?"), mbYes);
    // Stays at -1 if the viewer never appears, which cannot be mistaken for an empty list.
    int shownRecords = -1;
    // The viewer is modal and opens inside the OK click, so its handler has to be registered
    // before rename() is called.
    onModal<TfrmShowDset>([&](TfrmShowDset& viewer) {
        shownRecords = viewer.model()->rowCount();
        QTest::mouseClick(viewer.btnClose, Qt::LeftButton);
    });
    rename(dlg, QStringLiteral("lotto b"));
    EXPECT_EQ(shownRecords, 2);   // the games list came before the rename
    EXPECT_TRUE(dlg.GameRenamed);
    EXPECT_EQ(dlg.NewName, QStringLiteral("Lotto B"));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(params.Active());
    EXPECT_TRUE(prompt.messages().empty());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(drawFiles(), (QStringList{QStringLiteral("Lotto B.cds"), QStringLiteral("Lotto C.cds")}));
    EXPECT_EQ(storedField(QStringLiteral("Lotto B"), QStringLiteral("GAMENAME")), QStringLiteral("LOTTO B"));
    RegSettings reg;
    // The old section has to be gone, and the printer's margin has to be found under the new name.
    EXPECT_FALSE(reg.SectionExists(GameSection(QStringLiteral("Lotto A"))));
    EXPECT_EQ(reg.ReadString(GamePrinterSection(QStringLiteral("Lotto B"), QStringLiteral("Laser")),
                             QStringLiteral("LEFTMARGIN"), QString()),
              QStringLiteral("4.5"));
    // The open game's draws table was closed on the old name; the host reopens the game under the new one.
    EXPECT_FALSE(draws.Active());
}

TEST_F(RenameDialogTest, AnswersThatKeepTheDialogOpen)
{
    // A case has either a question or a message. Empty texts mean that none is expected.
    struct Case {
        const char* what;
        QString typed;
        QString question;   // asked, answered No (or with `answer`)
        MsgButton answer;
        QString message;    // shown instead
        bool closes;
    };
    // Of these cases only Yes to "Close anyway" closes the dialog, and even that does not count as
    // a rename.
    const Case cases[] = {
        {"empty", "  ", "", mbNone, "You did not give a new Name to the Game !", false},
        {"a number sign", "Lotto #1", "", mbNone, "Please, remove (#) and enter only alphanumeric", false},
        {"the program's own section", "UrlSettings", "", mbNone,
         "The name UrlSettings is reserved by the program. Please choose another name.", false},
        {"the same name, stay", "Lotto A", "Both names are the same! Close anyway", mbNo, "", false},
        {"the same name, close", "Lotto A", "Both names are the same! Close anyway", mbYes, "", true},
        {"No to the rename", "Lotto B", "Rename \"Lotto A\" to \"Lotto B\" ?", mbNo, "", false},
    };
    for (const Case& c : cases) {
        ScriptedPrompt prompt;
        TRenameFrm dlg(params, draws, QStringLiteral("Lotto A"));
        dlg.show();
        if (!c.question.isEmpty())
            prompt.expectAsk(c.question, c.answer);
        rename(dlg, c.typed);
        EXPECT_EQ(dlg.isVisible(), !c.closes) << c.what;
        EXPECT_FALSE(dlg.GameRenamed) << c.what;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompt.messages().empty()) << c.what;
        } else {
            ASSERT_EQ(prompt.messages().size(), 1u) << c.what;
            EXPECT_TRUE(prompt.messages()[0].text.startsWith(c.message)) << c.what;
        }
        // Whatever the answer, both draw files keep their names.
        EXPECT_EQ(drawFiles(), (QStringList{QStringLiteral("Lotto A.cds"), QStringLiteral("Lotto C.cds")})) << c.what;
    }
}

TEST_F(RenameDialogTest, ATakenNameIsRefusedAndAnotherOneTried)
{
    ScriptedPrompt prompt;
    TRenameFrm dlg(params, draws, QStringLiteral("Lotto A"));
    dlg.show();
    // Part of the question is enough for the match.
    prompt.expectAsk(QStringLiteral("to \"Lotto C\" ?"), mbYes);
    // The list is shown here too: the taken name is refused only after Yes and after the viewer is
    // closed.
    onModal<TfrmShowDset>([](TfrmShowDset& viewer) { viewer.CloseClick(); });
    rename(dlg, QStringLiteral("lotto c"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.GameRenamed);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.startsWith(QStringLiteral("A game named \"Lotto C\" already exists")));
    EXPECT_EQ(storedGameCount(), 2);
    EXPECT_TRUE(draws.Active());   // the open game is untouched

    // The same dialog goes on after the refusal, with a new answer and a new viewer handler, since
    // each serves one attempt.
    prompt.expectAsk(QStringLiteral("to \"Lotto D\" ?"), mbYes);
    onModal<TfrmShowDset>([](TfrmShowDset& viewer) { viewer.CloseClick(); });
    rename(dlg, QStringLiteral("Lotto D"));
    EXPECT_TRUE(dlg.GameRenamed);
    // Lotto A draws 6 numbers and Lotto C draws 5, so the 6 shows that the right row was renamed.
    EXPECT_EQ(storedField(QStringLiteral("Lotto D"), QStringLiteral("NUMS_DRAWN")), QStringLiteral("6"));
}

TEST_F(RenameDialogTest, TheViewerWalksTheTable)
{
    TfrmShowDset viewer(params);
    viewer.show();
    EXPECT_EQ(viewer.lblCount->text(), QStringLiteral("2 Records"));
    EXPECT_EQ(params.RecNo(), 1);
    // The buttons move the table's own record, and the grid's current row follows it.
    QTest::mouseClick(viewer.btnLast, Qt::LeftButton);
    EXPECT_EQ(params.RecNo(), 2);
    // Records count from 1 and grid rows from 0, so record 2 is row 1.
    EXPECT_EQ(viewer.grdStat->currentIndex().row(), 1);
    QTest::mouseClick(viewer.btnPrior, Qt::LeftButton);
    EXPECT_EQ(params.RecNo(), 1);
    QTest::mouseClick(viewer.btnNext, Qt::LeftButton);
    EXPECT_EQ(params.RecNo(), 2);
    QTest::mouseClick(viewer.btnFirst, Qt::LeftButton);
    EXPECT_EQ(params.RecNo(), 1);
    // Read only.
    EXPECT_EQ(viewer.grdStat->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (QToolButton* b : {viewer.btnFirst, viewer.btnPrior, viewer.btnNext, viewer.btnLast})
        EXPECT_FALSE(b->toolTip().isEmpty());
    ui_checks::checkAndShoot(viewer, QStringLiteral("dataset-viewer"));
    viewer.resize(640, 200);
    ui_checks::checkAndShoot(viewer, QStringLiteral("dataset-viewer-small"));
    QTest::mouseClick(viewer.btnClose, Qt::LeftButton);
    // Closing takes the model off the grid, so the viewer no longer shows the caller's table.
    EXPECT_EQ(viewer.grdStat->model(), nullptr);   // unbound
    EXPECT_FALSE(viewer.isVisible());
}
