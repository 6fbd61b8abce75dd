/*
 * Offers the new games as a check list and makes a draw file for each checked one whose parameters
 * can be read. An item's text ties the steps together: the constructor derives it from the entry,
 * and CreateGameClick uses it to look up the game's parameters and to name the file. A created
 * game moves from the list to created_, while one that could not be created stays listed and
 * checked, so Create can be pressed again.
 */
#include "data/ui/CreateGamesForm.h"

#include "common/CommonRoutines.h"
#include "common/platform/AppFolder.h"
#include "data/DataModule.h"
#include "data/DrawFiles.h"
#include "data/ServerGamesList.h"
#include "data/table/Table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCreateGames::TfrmCreateGames(const QStringList& newGamesList, TDataModule2& data, QWidget* parent)
    : QDialog(parent), data_(data)
{
    setObjectName(QStringLiteral("frmCreateGames"));
    setWindowTitle(QStringLiteral("Create Games"));

    cbxlNewGames = new QListWidget(this);
    cbxlNewGames->setObjectName(QStringLiteral("cbxlNewGames"));
    cbxlNewGames->setSortingEnabled(true);
    for (const QString& entry : newGamesList) {
        const QString name = ValueOfNameInCommaText(QStringLiteral("GAMENAME"), entry).toString();
        // Besides being the caption, this text is the key for GameParamValue and DrawFilePath
        // later, so a change to its spelling changes which games-table row and which file are
        // used. The name is lowercased first so that capitalising starts from one form whatever
        // case the entry has.
        auto* item = new QListWidgetItem(CapitaliseWords(name.toLower()), cbxlNewGames);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    lblFound = new QLabel(QStringLiteral("New Games Found: %1").arg(cbxlNewGames->count()), this);
    lblFound->setObjectName(QStringLiteral("lblFound"));

    btnAll = new QPushButton(QStringLiteral("&All"), this);
    btnAll->setToolTip(QStringLiteral("Check every game"));
    btnClear = new QPushButton(QStringLiteral("Clea&r"), this);
    btnClear->setToolTip(QStringLiteral("Uncheck every game"));
    btnCreate = new QPushButton(QStringLiteral("&Create"), this);
    btnCreate->setToolTip(QStringLiteral("Create the draw files of the checked games"));
    btnCreate->setIcon(QIcon::fromTheme(QStringLiteral("document-new")));
    btnCreate->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setIcon(QIcon::fromTheme(QStringLiteral("window-close")));
    btnClose->setAutoDefault(false);

    auto* side = new QVBoxLayout;
    side->addWidget(btnAll);
    side->addWidget(btnClear);
    side->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(cbxlNewGames, 1);
    middle->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCreate);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFound);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    connect(btnAll, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(btnClear, &QPushButton::clicked, this, [this] { checkAll(false); });
    connect(btnCreate, &QPushButton::clicked, this, &TfrmCreateGames::CreateGameClick);
    // Close accepts rather than rejects: files made by earlier presses of Create remain, and there
    // is nothing to take back.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmCreateGames::checkAll(bool on)
{
    for (int i = 0; i < cbxlNewGames->count(); ++i)
        cbxlNewGames->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TfrmCreateGames::CreateGameClick()
{
    // Taken before the loop, which removes items: when every game is created the list ends up
    // empty, yet the closing signal must still go out.
    const bool hadEntries = cbxlNewGames->count() > 0;
    // Read before ActivateParams(), so that the games table can be put back to closed afterwards
    // if it was closed on entry.
    const bool wasOpen = data_.TblParams->Active();
    const bool params = data_.ActivateParams();
    // Runs from the end because takeItem() moves the later rows up. Removing row 3 of 5 turns row
    // 4 into row 3, which has been handled already; a forward loop would skip it.
    for (int i = cbxlNewGames->count() - 1; i >= 0; --i) {
        QListWidgetItem* item = cbxlNewGames->item(i);
        if (item->checkState() != Qt::Checked || !params)
            continue;
        const QString name = item->text();
        Table& games = *data_.TblParams;
        const int drawn = GameParamValue(games, name, QStringLiteral("NUMS_DRAWN")).toInt();
        const int bonus = GameParamValue(games, name, QStringLiteral("BONUS")).toInt();
        const bool card = GameParamValue(games, name, QStringLiteral("BONUSCARD")).toBool();
        // The order matters: a draw file that exists is passed over before CreateDrawFile can
        // touch it. A NUMS_DRAWN value that does not convert to a number reads as 0 and is refused
        // by the test for less than 1.
        if (DataFileExists(DrawFilePath(name)) || drawn < 1 || !CreateDrawFile(name, drawn, card, bonus))
            continue;
        created_ << name;
        // takeItem() releases the item from the list without destroying it, so it is deleted here.
        // The name was copied out before and stays usable for the message.
        delete cbxlNewGames->takeItem(i);
        emit infoText(QStringLiteral("Created new game: \"") + name + QLatin1Char('"'));
    }
    // Closes the table only if this call opened it. A failing close is ignored, as the files have
    // been made by then.
    if (params && !wasOpen) {
        try {
            data_.TblParams->Close();
        } catch (const TableError&) {
        }
    }
    // Depends on the list having had entries, not on success, so it is also sent when no file was
    // made.
    if (hadEntries)
        emit gamesCreated();
}
