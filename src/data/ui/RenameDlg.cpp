/*
 * Asks for a game's new name, checks it and has the rename carried out. OKBtnClick works in
 * stages: judge the typed text, ask for confirmation, open the games table, show it, rename, close
 * the table. The dialog stays open while another name could still succeed. After it closes, the
 * host reads GameRenamed first, as NewName is filled only by a successful rename.
 */
#include "data/ui/RenameDlg.h"

#include "common/CommonRoutines.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/GameDefinition.h"
#include "data/GameRename.h"
#include "data/GamesTable.h"
#include "data/table/Table.h"
#include "data/ui/ShowDset.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Both tables are kept by reference, so they must outlive the dialog.
TRenameFrm::TRenameFrm(Table& params, Table& draws, const QString& openDialogFile, QWidget* parent)
    : QDialog(parent)
    , params_(params)
    , draws_(draws)
{
    setWindowTitle(QStringLiteral("Rename Game"));
    setModal(true);
    OldNameEdit = new QLineEdit(FileBaseName(openDialogFile), this);
    OldNameEdit->setReadOnly(true);
    NewNameEdit = new QLineEdit(this);
    NewNameEdit->setMaxLength(GameLimits::NameLength);
    auto* oldLabel = new QLabel(QStringLiteral("Old Name"), this);
    oldLabel->setBuddy(OldNameEdit);
    auto* newLabel = new QLabel(QStringLiteral("New Name"), this);
    newLabel->setBuddy(NewNameEdit);

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(oldLabel);
    layout->addWidget(OldNameEdit);
    layout->addWidget(newLabel);
    layout->addWidget(NewNameEdit);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(OKBtn, &QPushButton::clicked, this, &TRenameFrm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

QString TRenameFrm::OldName() const { return OldNameEdit->text(); }

void TRenameFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Cleared at each showing, so a success from an earlier run is not reported again.
    GameRenamed = false;
    NewNameEdit->setFocus();
}

void TRenameFrm::OKBtnClick()
{
    const QString oldName = OldName();
    const QString typed = NewNameEdit->text();
    // The typed text is judged before any table is touched; a refusal here leaves the dialog open
    // with nothing to undo.
    const NewNameVerdict verdict = CheckNewGameName(oldName, typed);
    switch (verdict.check) {
    case NewNameCheck::Empty:
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), verdict.text);
        NewNameEdit->setFocus();
        return;
    case NewNameCheck::RefusedCharacter:
    case NewNameCheck::ReservedName:
    case NewNameCheck::TooLong:
        Beep();
        ShowError(verdict.text);
        NewNameEdit->setFocus();
        return;
    case NewNameCheck::SameName:
        // Yes closes the dialog without a rename; No returns to it so that another name can be
        // typed.
        if (AskYesNo(QStringLiteral("Confirm"), verdict.text))
            reject();
        return;
    case NewNameCheck::Ok:
        break;
    }
    if (!AskYesNo(QStringLiteral("Confirm"), RenameQuestion(oldName, typed)))
        return;

    try {
        // A table that is already open, or already has a file, keeps it; the default file is set
        // only when neither holds.
        if (!params_.Active() && params_.FileName().isEmpty())
            params_.SetFileName(GameParamsFile());
        EnsureGameNameIndex(params_);
    } catch (const TableError& e) {
        Beep();
        ShowError(QStringLiteral("The games table cannot be opened!\r\n") + e.message());
        return;
    }
    // The viewer is modal, so the rename does not start until the user has closed it.
    ShowDataset(params_, this);

    RegSettings reg;
    const RenameResult r = RenameGame(params_, draws_, reg, oldName, typed);
    bool close = true;
    switch (r.outcome) {
    case RenameOutcome::Renamed:
        GameRenamed = true;
        NewName = r.newName;
        break;
    case RenameOutcome::GameNotFound:
        Prompt().message(MsgKind::Information, QStringLiteral("Error Message"), r.message);
        break;
    case RenameOutcome::NameTaken:
    case RenameOutcome::NameReserved:
    case RenameOutcome::NameRefused:
    case RenameOutcome::FileExists:
        // Another name may do: the dialog stays.
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), r.message);
        NewNameEdit->setFocus();
        NewNameEdit->selectAll();
        close = false;
        break;
    // The outcomes not listed above are reported as errors and, like a game not found, end the
    // dialog as rejected.
    default:
        Beep();
        ShowError(r.message);
        break;
    }
    // Reached after every outcome, also when the dialog stays open, so each new attempt opens the
    // table again. A failure to close is swallowed because the rename's outcome is already
    // settled.
    try {
        params_.Close();
    } catch (const TableError&) {
    }
    if (close)
        done(GameRenamed ? QDialog::Accepted : QDialog::Rejected);
}
