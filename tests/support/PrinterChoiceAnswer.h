#pragma once
// Answering the program's printer choice (Qt's print dialog) as a person does on a machine with no printer:
// "Print to File (PDF)" chosen, the file's name typed, the dialog's Print (or OK) button pressed.
#include "ModalDialogs.h"
#include "TestEnv.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace test_support {

inline const QString& PrintToPdfEntry()
{
    static const QString entry = QStringLiteral("Print to File (PDF)");
    return entry;
}

// The dialog's list of printers (the one that offers the PDF file); nullptr when none offers it.
inline QComboBox* printerList(QPrintDialog& dialog)
{
    for (QComboBox* box : dialog.findChildren<QComboBox*>())
        if (box->findText(PrintToPdfEntry()) >= 0)
            return box;
    return nullptr;
}

// Chooses the PDF file `file` (removed first, so that no overwrite question comes) and presses the dialog's
// button. With `screenshot`, the dialog as the user sees it is kept under that name in the test output folder.
inline void printToPdf(QPrintDialog& dialog, const QString& file, const QString& screenshot = QString())
{
    QComboBox* printers = printerList(dialog);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!printers || !name || !buttons) {
        ADD_FAILURE() << "the printer choice offers no PDF file";
        dialog.reject();   // the test goes on
        return;
    }
    printers->setCurrentIndex(printers->findText(PrintToPdfEntry()));
    EXPECT_TRUE(name->isEnabled());
    QFile::remove(file);
    name->setText(file);
    if (!screenshot.isEmpty()) {
        EXPECT_TRUE(dialog.grab().save(TestEnv::outputFolder() + screenshot + QStringLiteral(".png")));
    }
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Answers the next printer choice that comes up (held by the caller, see ModalAnswer) with the PDF file `file`.
class PdfPrinterChoice : public ModalAnswer<QPrintDialog> {
public:
    explicit PdfPrinterChoice(const QString& file, const QString& screenshot = QString())
        : ModalAnswer<QPrintDialog>([file, screenshot](QPrintDialog& d) { printToPdf(d, file, screenshot); })
    {
    }
};

}   // namespace test_support
