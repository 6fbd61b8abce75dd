// The program's own prompt with Qt's real file dialogs: the file type chosen gives a name typed without an
// extension its extension; the open dialogs start in the request's folder and give back what was chosen.
#include "ModalDialogs.h"
#include "TestEnv.h"
#include "common/platform/ui/QtPrompt.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Saves through the real dialog: the filter entry `entry` chosen as a user chooses it (the arrow keys on the file
// type box), `typed` in the name box, then Save.
QString saveAs(const FileDialogRequest& request, int entry, const QString& typed)
{
    test_support::ModalAnswer<QFileDialog> answer([entry, typed](QFileDialog& d) {
        auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(types, nullptr);
        ASSERT_NE(name, nullptr);
        for (int i = types->currentIndex(); i < entry; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        ASSERT_EQ(types->currentIndex(), entry);
        name->setText(typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    QtPrompt prompt;
    const QString chosen = prompt.saveFileName(request);
    EXPECT_TRUE(answer.answered());
    return chosen;
}
}

TEST(QtPrompt, TheFileTypeChosenGivesATypedNameItsExtension)
{
    const QString folder = TestEnv::home() + QStringLiteral("saves/");
    ASSERT_TRUE(QDir().mkpath(folder));
    FileDialogRequest request;
    request.caption = QStringLiteral("Save Multi System");
    request.folder = folder;
    request.filter = QStringLiteral("Lotto 6 Multi System Files *.mvn (Lotto?6*.mvn);;"
                                    "Lotto 6 Multi System Files *.txt (Lotto?6*.txt);;"
                                    "Any file (*);;Text or data (*.txt *.dat)");
    request.defaultSuffix = QStringLiteral("mvn");
    struct Case {
        int entry;
        QString typed;
        QString saved;
    };
    const Case cases[] = {
        {0, QStringLiteral("Lotto 6_a"), QStringLiteral("Lotto 6_a.mvn")},
        {1, QStringLiteral("Lotto 6_b"), QStringLiteral("Lotto 6_b.txt")},
        {1, QStringLiteral("Lotto 6_c.mvn"), QStringLiteral("Lotto 6_c.mvn")},   // an extension typed stays
        {2, QStringLiteral("Lotto 6_d"), QStringLiteral("Lotto 6_d.mvn")},       // no extension to follow
        {3, QStringLiteral("Lotto 6_e"), QStringLiteral("Lotto 6_e.mvn")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(QDir::cleanPath(saveAs(request, c.entry, c.typed)).toStdString(),
                  QDir::cleanPath(folder + c.saved).toStdString());
    }
}

// Each open dialog (one file, several, a folder) starts in the request's folder, is checked as it opened, and gives
// back what the user typed and confirmed with Enter.
TEST(QtPrompt, TheOpenDialogsStartInTheFolderAskedForAndGiveWhatWasChosen)
{
    const QString folder = QDir::cleanPath(TestEnv::home() + QStringLiteral("reports"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    for (const char* name : {"a.txt", "b.txt"}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    FileDialogRequest request;
    request.caption = QStringLiteral("Open Report");
    request.folder = folder;
    request.filter = QStringLiteral("Reports (*.txt)");
    QtPrompt prompt;
    struct Case {
        const char* what;
        QString typed;
        std::function<QStringList()> open;
        QStringList chosen;
    };
    const Case cases[] = {
        {"one file", QStringLiteral("a.txt"), [&] { return QStringList{prompt.openFileName(request)}; },
         {QStringLiteral("a.txt")}},
        {"several files", QStringLiteral("\"a.txt\" \"b.txt\""), [&] { return prompt.openFileNames(request); },
         {QStringLiteral("a.txt"), QStringLiteral("b.txt")}},
        {"a folder", QStringLiteral("sub"),
         [&] { return QStringList{prompt.existingFolder(request.caption, folder)}; }, {QStringLiteral("sub")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::ModalAnswer<QFileDialog> answer([&c, &folder](QFileDialog& d) {
            EXPECT_EQ(QDir::cleanPath(d.directory().absolutePath()), folder);
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(c.typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QStringList got = c.open();
        EXPECT_TRUE(answer.answered());
        for (QString& path : got)
            path = QDir(folder).relativeFilePath(path);
        got.sort();
        EXPECT_EQ(got, c.chosen);
    }
}
