/*
 * These tests drive two modal windows from code: the filter builder behind EditFilter and the
 * value picker behind PickFieldValue. Both calls block until their window closes, so a test first
 * hands its clicks and checks to a ModalAnswer and then makes the call. What comes back through
 * the return value and the reference arguments is compared afterwards. The tables are small and
 * built in memory; the picker tests also save theirs to a file, because the picker is given file
 * names.
 */
#include "DialogTestSupport.h"
#include "ScriptedPrompt.h"

#include "data/FilterBuilder.h"
#include "data/table/Table.h"
#include "data/ui/FilterForm.h"
#include "data/ui/GetFieldVal.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace dialogtest;
using test_support::ModalAnswer;

namespace {

// COMBS, B, HIT, ROW as the generators fill them; B hidden as a grid hides it.
void makeCombTable(Table& t, const QStringList& combs)
{
    // B and HIT are declared but never filled here, so they stay empty in all rows. Tests rely on
    // that when they pick from HIT.
    t.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 17);
    t.AddFieldDef(QStringLiteral("B"), FieldType::String, 2);
    t.AddFieldDef(QStringLiteral("HIT"), FieldType::String, 4);
    t.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
    t.CreateDataSet();
    // The counter is raised before it is stored, so ROW runs from 1: three combs give the rows 1,
    // 2 and 3.
    int row = 0;
    for (const QString& c : combs) {
        t.Append();
        t.FieldByName(QStringLiteral("COMBS")).SetAsString(c);
        t.FieldByName(QStringLiteral("ROW")).SetAsInteger(++row);
        t.Post();
    }
    t.FieldByName(QStringLiteral("B")).SetVisible(false);
}

// The function returns void because ASSERT_EQ needs that. A failed assertion leaves only this
// helper, and the calling test goes on with the selection it had. Exactly one match is required,
// so a missing or doubled entry fails here and not later as a wrong expression.
void selectItem(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->setCurrentItem(found.first());
}

class FilterFormTest : public ::testing::Test {
protected:
    void SetUp() override { makeCombTable(table, {"01,02,03", "03,04,05", "07,08,09"}); }
    // Runs EditFilter with `act` working the window.
    bool edit(QString& filter, QStringList& history, std::function<void(TfrmFilter&)> act)
    {
        // The answer has to exist before EditFilter is called, since that call returns only once
        // the window has closed. The check of answered() afterwards catches a window that never
        // appeared, in which case none of the expectations in the callback would have run.
        ModalAnswer<TfrmFilter> answer(std::move(act));
        const bool ok = EditFilter(table, filter, history);
        EXPECT_TRUE(answer.answered());
        return ok;
    }
    Table table;
};

TEST_F(FilterFormTest, BuildsExpressionsFromFieldOperandAndValue)
{
    // One older entry is present so that the test can tell appending from replacing: the accepted
    // expression must come after it.
    QStringList history{QStringLiteral("ROW = '1'")};
    QString filter;
    EXPECT_TRUE(edit(filter, history, [](TfrmFilter& f) {
        // Visible fields in field order.
        QStringList fields;
        for (int i = 0; i < f.lbxFields->count(); ++i)
            fields << f.lbxFields->item(i)->text();
        EXPECT_EQ(fields, QStringList({"COMBS", "HIT", "ROW"}));
        selectItem(f.lbxFields, QStringLiteral("ROW"));
        selectItem(f.lbxOperands, QStringLiteral(">"));
        f.edValue->setText(QStringLiteral("100"));
        // The number typed for an Integer field is quoted as well, so 100 becomes '100'.
        QTest::mouseClick(f.btnAddFilter, Qt::LeftButton);
        // After a blank, also in the empty memo.
        EXPECT_EQ(f.mmoFilter->toPlainText(), QStringLiteral(" ROW > '100'"));
        QTest::mouseClick(f.btnAddAnd, Qt::LeftButton);
        f.cbxParen->setChecked(true);
        selectItem(f.lbxFields, QStringLiteral("HIT"));
        selectItem(f.lbxOperands, QStringLiteral("="));
        // The word null is the exception to the quoting: it goes into the expression bare. With
        // the parenthesis box checked, the condition is wrapped as ( HIT = null ).
        f.edValue->setText(QStringLiteral("null"));
        QTest::mouseClick(f.btnAddFilter, Qt::LeftButton);
        // Two blanks follow AND because the condition brings its own leading blank after the one
        // that ends the operator.
        EXPECT_EQ(f.mmoFilter->toPlainText(), QStringLiteral(" ROW > '100' AND  ( HIT = null )"));
        // Double-click sorts the names and keeps the selection; again: field order.
        f.lbxFieldsDblClick();
        EXPECT_EQ(f.lbxFields->item(0)->text(), QStringLiteral("COMBS"));
        EXPECT_EQ(f.lbxFields->currentItem()->text(), QStringLiteral("HIT"));
        ui_checks::checkAndShoot(f, QStringLiteral("filter_conditions"));
        QTest::mouseClick(f.btnOk, Qt::LeftButton);
    }));
    EXPECT_EQ(filter, QStringLiteral(" ROW > '100' AND  ( HIT = null )"));
    EXPECT_EQ(history, QStringList({"ROW = '1'", " ROW > '100' AND  ( HIT = null )"}));
    // The table takes what the builder wrote.
    table.SetFilter(filter);
}

TEST_F(FilterFormTest, TypedDoubleQuotesComeBackSingleAndEnterTheHistoryOnce)
{
    // The history outlives both passes while the filter starts empty in each. The second pass
    // accepts the same text again, which must not add a second entry.
    QStringList history;
    for (int i = 0; i < 2; ++i) {
        QString filter;
        EXPECT_TRUE(edit(filter, history, [](TfrmFilter& f) {
            f.mmoFilter->setPlainText(QStringLiteral("COMBS = \"03*\""));
            QTest::mouseClick(f.btnOk, Qt::LeftButton);
        }));
        EXPECT_EQ(filter, QStringLiteral("COMBS = '03*'"));
    }
    EXPECT_EQ(history, QStringList{"COMBS = '03*'"});
    table.SetFilter(history.first());
    table.SetFiltered(true);
    // The star matches any ending, so '03*' means "begins with 03". Only 03,04,05 qualifies;
    // 01,02,03 contains 03 but does not begin with it.
    EXPECT_EQ(table.RecordCount(), 1);
}

TEST_F(FilterFormTest, CancelOrAnEmptyMemoKeepsTheHistory)
{
    const QStringList stored{QStringLiteral("ROW > '1'"), QStringLiteral("ROW > '2'")};
    QStringList history = stored;
    QString filter = QStringLiteral("ROW > '2'");
    // The memo is changed before Cancel, so an edit that leaked out would show in the filter or in
    // the history.
    EXPECT_FALSE(edit(filter, history, [](TfrmFilter& f) {
        f.mmoFilter->setPlainText(QStringLiteral("ROW > '5'"));
        QTest::mouseClick(f.btnCancel, Qt::LeftButton);
    }));
    EXPECT_EQ(filter, QStringLiteral("ROW > '2'"));
    EXPECT_EQ(history, stored);

    EXPECT_FALSE(edit(filter, history, [](TfrmFilter& f) {
        // The memo starts on the given expression; the spin walks the history.
        EXPECT_EQ(f.mmoFilter->toPlainText(), QStringLiteral("ROW > '2'"));
        // The given expression is the second of two entries. Down steps to the older one, a
        // further Down stays there because nothing older exists, and Up returns to the newer one.
        QTest::mouseClick(f.spnFilterDown, Qt::LeftButton);
        EXPECT_EQ(f.mmoFilter->toPlainText(), QStringLiteral("ROW > '1'"));
        QTest::mouseClick(f.spnFilterDown, Qt::LeftButton);
        EXPECT_EQ(f.mmoFilter->toPlainText(), QStringLiteral("ROW > '1'"));
        QTest::mouseClick(f.spnFilterUp, Qt::LeftButton);
        EXPECT_EQ(f.mmoFilter->toPlainText(), QStringLiteral("ROW > '2'"));
        // Clearing the history empties the memo too and disables the buttons that then have
        // nothing to work on.
        QTest::mouseClick(f.btnClearFilterHistory, Qt::LeftButton);
        EXPECT_TRUE(f.mmoFilter->toPlainText().isEmpty());
        EXPECT_FALSE(f.btnClearFilterHistory->isEnabled());
        EXPECT_FALSE(f.spnFilterUp->isEnabled());
        EXPECT_FALSE(f.btnClearFilter->isEnabled());
        // OK on an empty memo returns false just as Cancel does. The clearing therefore acts on
        // the window alone until an expression is accepted, and the caller still holds both
        // entries.
        QTest::mouseClick(f.btnOk, Qt::LeftButton);
    }));
    EXPECT_EQ(history, stored);

    // With an expression, the cleared history is cleared.
    EXPECT_TRUE(edit(filter, history, [](TfrmFilter& f) {
        QTest::mouseClick(f.btnClearFilterHistory, Qt::LeftButton);
        f.mmoFilter->setPlainText(QStringLiteral("ROW > '3'"));
        QTest::mouseClick(f.btnOk, Qt::LeftButton);
    }));
    EXPECT_EQ(history, QStringList{"ROW > '3'"});
}

// The fixture saves its table to a file for the picker. The fourth comb begins with 1 and not 0,
// which gives the prefix search a row to exclude.
class FieldPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeCombTable(table, {"01,02,03", "03,04,05", "07,08,09", "10,11,12"});
        file = TestEnv::home() + QStringLiteral("Picker.cds");
        table.SaveToFile(file);
    }
    Table table;
    QString file;
};

TEST_F(FieldPickerTest, SearchNarrowsTheValuesAndAPickGoesBack)
{
    ScriptedPrompt prompt;   // no box may come up: an unexpected question fails
    const QDateTime saved = QFileInfo(file).lastModified();
    QString value = QStringLiteral("old");
    ModalAnswer<TdlgGetVal> answer([](TdlgGetVal& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Get Value..."));
        // Typing filters at once, with a star added behind the text: "0" becomes '0*', which keeps
        // three of the four combs and drops 10,11,12.
        QTest::keyClicks(d.edSearchVal, QStringLiteral("0"));
        EXPECT_EQ(d.table().Filter(), QStringLiteral("COMBS = '0*'"));
        EXPECT_EQ(d.table().RecordCount(), 3);
        d.edSearchVal->clear();
        QTest::keyClicks(d.edSearchVal, QStringLiteral("'"));   // a quote is searched for, no error
        EXPECT_EQ(d.table().RecordCount(), 0);
        // One row is left, 07,08,09, so OK picks it without a click in the grid.
        d.edSearchVal->setText(QStringLiteral("07"));
        EXPECT_EQ(d.table().RecordCount(), 1);
        ui_checks::checkAndShoot(d, QStringLiteral("get_value"));
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(PickFieldValue(file, file, QStringLiteral("COMBS"), value, &table));
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(value, QStringLiteral("07,08,09"));
    EXPECT_TRUE(prompt.messages().empty());
    EXPECT_EQ(QFileInfo(file).lastModified(), saved);   // the picker only reads

    // An empty value of a field that is no text reads as NULL; a missing name picks nothing.
    ModalAnswer<TdlgGetVal> nulls([](TdlgGetVal& d) { d.accept(); });
    table.First();
    // HIT is a String field that was never filled, so the pick succeeds and gives an empty text,
    // not the word NULL.
    EXPECT_TRUE(PickFieldValue(file, file, QStringLiteral("HIT"), value));
    EXPECT_EQ(value, QString());
    EXPECT_FALSE(PickFieldValue(file, QString(), QStringLiteral("COMBS"), value));
    EXPECT_TRUE(value.isEmpty());
}

// An empty value reads as NULL in every field but a text or binary one, where it stays empty; a value is picked
// as its text.
TEST(FieldPicker, AnEmptyValueOfAFieldThatIsNoTextIsPickedAsNull)
{
    Table t;
    struct Kind {
        const char* name;
        FieldType type;
        int size;
        QVariant value;
        QString picked;   // of the empty row
        QString shown;    // of the row with the value
    };
    // An empty last column means that the text is not compared, only required to be there; the
    // date uses this. The size matters to the String field and is 0 for the others.
    const Kind kinds[] = {
        {"NAME", FieldType::String, 10, QStringLiteral("ab"), QString(), QStringLiteral("ab")},
        {"N", FieldType::Integer, 0, 7, QStringLiteral("NULL"), QStringLiteral("7")},
        {"S", FieldType::SmallInt, 0, 3, QStringLiteral("NULL"), QStringLiteral("3")},
        {"X", FieldType::Float, 0, 2.5, QStringLiteral("NULL"), QStringLiteral("2.5")},
        {"OK", FieldType::Boolean, 0, true, QStringLiteral("NULL"), QStringLiteral("True")},
        {"D", FieldType::Date, 0, QDate(2024, 3, 9), QStringLiteral("NULL"), QString()},
        {"M", FieldType::Memo, 0, QStringLiteral("memo"), QString(), QStringLiteral("memo")},
    };
    for (const Kind& k : kinds)
        t.AddFieldDef(QString::fromLatin1(k.name), k.type, k.size);
    t.CreateDataSet();
    // The row order is what the loop below counts on: row 0 has no values, row 1 has them all.
    t.Append();
    t.Post();   // every field empty
    t.Append();
    for (const Kind& k : kinds)
        t.FieldByName(QString::fromLatin1(k.name)).SetValue(k.value);
    t.Post();
    const QString file = TestEnv::home() + QStringLiteral("Kinds.cds");
    t.SaveToFile(file);
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        for (int row : {0, 1}) {
            // The row is chosen through the model index of the grid, so each pick is tied to a
            // known record and not to where the window happens to open.
            ModalAnswer<TdlgGetVal> answer([row](TdlgGetVal& d) {
                d.DBGrid1->setCurrentIndex(d.DBGrid1->model()->index(row, 0));
                QTest::mouseClick(d.btnOk, Qt::LeftButton);
            });
            QString value;
            EXPECT_TRUE(PickFieldValue(file, file, QString::fromLatin1(k.name), value));
            if (row == 0)
                EXPECT_EQ(value, k.picked);
            else if (!k.shown.isEmpty())
                EXPECT_EQ(value, k.shown);
            else
                EXPECT_FALSE(value.isEmpty());
        }
    }
}

// "..." of the filter window picks into the value box.
TEST_F(FieldPickerTest, FilterWindowTakesThePickedValue)
{
    // The window works on a table opened from the saved file, so that the table carries a file
    // name.
    Table onFile;
    onFile.SetFileName(file);
    onFile.Open();
    QStringList history;
    QString filter;
    ModalAnswer<TfrmFilter> form([](TfrmFilter& f) {
        selectItem(f.lbxFields, QStringLiteral("ROW"));
        // The handler for the inner window is set inside the outer one and before the click,
        // because the click does not return until the picker has closed.
        test_support::onModal<TdlgGetVal>([](TdlgGetVal& d) {
            d.edSearchVal->setText(QStringLiteral("3"));
            d.accept();
        });
        QTest::mouseClick(f.btnGetVal, Qt::LeftButton);
        EXPECT_EQ(f.edValue->text(), QStringLiteral("3"));
        QTest::mouseClick(f.btnAddFilter, Qt::LeftButton);
        QTest::mouseClick(f.btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(EditFilter(onFile, filter, history));
    // No operand was selected in this test, so the expression shows that the window starts on "=".
    EXPECT_EQ(filter, QStringLiteral(" ROW = '3'"));
}

}   // namespace
