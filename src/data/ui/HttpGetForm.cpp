/*
 * Lists the draw files with check boxes, updates the checked ones over the network and offers to
 * create new games a run reports. A click on the update button goes through GetButtonClick and
 * RunDrawUpdate to update_, whose signals drive labels, progress bar and check marks until
 * runFinished unlocks the window. runItems_ and runIndex_ tie those signals to list rows, so the
 * list must not be rebuilt during a run. Code that changes check marks in bulk silences the list
 * and has cbxlGamesClick recount afterwards. Closing goes through done, which saves the settings
 * once.
 */
#include "data/ui/HttpGetForm.h"

#include "common/CommonRoutines.h"
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/DataModule.h"
#include "data/DatasetUtils.h"
#include "data/http/DrawUpdate.h"
#include "data/ui/CreateGamesForm.h"
#include "data/ui/FilterNamesDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QNetworkInformation>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <limits>

namespace {
const QString Caption = QStringLiteral("Update Draws via Internet");
const QString CloseText = QStringLiteral("&Close");
const QString AbortText = QStringLiteral("&Abort");
constexpr int RefusalsShown = 10;

// Asks the system once; a system that cannot tell counts as connected, so the question comes only when the
// system knows there is no connection.
bool systemReportsConnection()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation* info = QNetworkInformation::instance();
    // Unknown, local and site reachability count as connected too; only a definite "disconnected"
    // does not.
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

QString refusalText(const QList<UpdateRefusals>& refusals)
{
    QStringList parts;
    for (const UpdateRefusals& r : refusals) {
        QString text = r.count == 1 ? QStringLiteral("1 line of \"%1\" was not stored:").arg(r.source)
                                    : QStringLiteral("%1 lines of \"%2\" were not stored:").arg(r.count).arg(r.source);
        for (int i = 0; i < r.lines.size() && i < RefusalsShown; ++i) {
            QString line = r.lines[i].text;
            // 57 characters and three dots make 60, so a line of 61 characters or more is cut to
            // exactly 60.
            if (line.size() > 60)
                line = line.left(57) + QStringLiteral("...");
            // The text and the reason go in with one two-argument call, so a "%3" inside a refused
            // line is not taken for a place mark.
            text += QStringLiteral("\nLine %1: %2  (%3)").arg(r.lines[i].line).arg(line, r.lines[i].reason);
        }
        // Counted from the total, not from the lines at hand: 12 refused lines with 10 listed end
        // in "... and 2 more."
        if (r.count > RefusalsShown)
            text += QStringLiteral("\n... and %1 more.").arg(r.count - RefusalsShown);
        parts << text;
    }
    return parts.join(QStringLiteral("\n\n"));
}
// A wrapping label breaks its lines between words only, and has room for a few lines. A word wider than the
// label (a long game name) is shortened in its middle; a text still too long for the lines shows each of its
// lines on one line, shortened in the middle. The whole text is the label's tool tip then.
void showFitted(QLabel& label, const QString& whole)
{
    const QString text = QString(whole).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QFontMetrics fm = label.fontMetrics();
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    // At least 1, so a label that has no size yet still gives a usable width.
    const int width = std::max(1, room.width());
    auto fits = [&](const QString& t) {
        // The rectangle is almost unlimited in height, so the text wraps at the width alone and
        // the height it needs can be compared with the room. A label lower than one line is
        // treated as having one.
        const QRect need = fm.boundingRect(QRect(0, 0, width, std::numeric_limits<int>::max() / 2),
                                           int(label.alignment()) | Qt::TextWordWrap, t);
        return need.width() <= width && need.height() <= std::max(room.height(), fm.height());
    };
    QString shown = text;
    // Long words are shortened to the width, then to a half and a third of it, until the text fits.
    for (int part = 1; part <= 3 && !fits(shown); ++part) {
        // Each pass starts again from the whole text, not from the last attempt. At a width of 300
        // pixels the limit for a word is 300, then 150, then 100.
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& line : lines) {
            QStringList words = line.split(QLatin1Char(' '));
            for (QString& word : words)
                if (fm.horizontalAdvance(word) > width / part)
                    word = fm.elidedText(word, Qt::ElideMiddle, width / part);
            line = words.join(QLatin1Char(' '));
        }
        shown = lines.join(QLatin1Char('\n'));
    }
    // Last resort: each line is cut to the full width, which stops wrapping but may still leave
    // more lines than there is room for.
    if (!fits(shown)) {
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& line : lines)
            line = fm.elidedText(line, Qt::ElideMiddle, width);
        shown = lines.join(QLatin1Char('\n'));
    }
    label.setText(shown);
    // No tool tip when the label already shows everything; an earlier one is removed.
    label.setToolTip(shown == text ? QString() : text);
}
}   // namespace

THttpGetForm::THttpGetForm(TDataModule2& data, QWidget* parent) : QDialog(parent), data_(data)
{
    // FormCreate
    setObjectName(QStringLiteral("HttpGetForm"));
    setWindowTitle(Caption);
    // Held in a member so that the check can be replaced; GetButtonClick treats an empty one as
    // connected.
    InternetConnected = systemReportsConnection;

    menuBar = new QMenuBar(this);
    QMenu* options = menuBar->addMenu(QStringLiteral("&Options"));
    mnFilterOut = options->addAction(QStringLiteral("&Filter out"));
    mnFilterOut->setToolTip(QStringLiteral("Uncheck the games whose names match a filter"));
    mnFilterIn = options->addAction(QStringLiteral("Filter &In"));
    mnFilterIn->setToolTip(QStringLiteral("Check the games whose names match a filter"));

    auto* listLabel = new QLabel(QStringLiteral("&Select Games to update:"), this);
    cbxlGames = new QListWidget(this);
    cbxlGames->setObjectName(QStringLiteral("cbxlGames"));
    // Sorting gives the same files the same rows each time, which matters because the selection is
    // saved as row numbers.
    cbxlGames->setSortingEnabled(true);
    cbxlGames->setTextElideMode(Qt::ElideRight);
    // Lets ApplyNameFilter leave several matching rows highlighted at once.
    cbxlGames->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listLabel->setBuddy(cbxlGames);
    btnAll = new QPushButton(QStringLiteral("&All"), this);
    btnAll->setToolTip(QStringLiteral("Check every game"));
    btnClear = new QPushButton(QStringLiteral("Clea&r"), this);
    btnClear->setToolTip(QStringLiteral("Uncheck every game"));

    auto* connection = new QGroupBox(QStringLiteral("Server"), this);
    edURL = new QLineEdit(connection);
    edURL->setObjectName(QStringLiteral("edURL"));
    edURL->setPlaceholderText(QStringLiteral("http://..."));
    edURL->setToolTip(QStringLiteral("The address of the folder that holds the draw files"));
    edProxyHost = new QLineEdit(connection);
    edProxyHost->setObjectName(QStringLiteral("edProxyHost"));
    edProxyHost->setToolTip(QStringLiteral("Proxy server; empty for a direct connection"));
    edProxyPort = new QLineEdit(connection);
    edProxyPort->setObjectName(QStringLiteral("edProxyPort"));
    edProxyPort->setValidator(new QIntValidator(1, 65535, edProxyPort));
    edProxyPort->setToolTip(QStringLiteral("Port of the proxy server"));
    auto* serverForm = new QFormLayout(connection);
    serverForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    serverForm->addRow(QStringLiteral("Server &address:"), edURL);
    serverForm->addRow(QStringLiteral("&Proxy host:"), edProxyHost);
    serverForm->addRow(QStringLiteral("Proxy p&ort:"), edProxyPort);

    cboxOverwrite = new QCheckBox(QStringLiteral("&Overwrite Existing Draws"), this);
    cboxOverwrite->setToolTip(QStringLiteral("Overwrite exsisting draws if checked"));
    cBoxAutoCreate = new QCheckBox(QStringLiteral("Auto-create &New Games"), this);
    cBoxAutoCreate->setToolTip(QStringLiteral("If checked, it will check on the internet for new games and auto-create them."));

    lblGame = new ElidedLabel(this);
    // The ignored width keeps a long text from widening the window. The two labels below have the
    // same policy and a fixed height too, so a new text never changes their size.
    lblGame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lblGame->setObjectName(QStringLiteral("lblGame"));
    InfoLabel = new QLabel(this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setWordWrap(true);
    InfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    InfoLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    InfoLabel->setFixedHeight(fontMetrics().lineSpacing() * 3 + 4);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lblInfo->setFixedHeight(fontMetrics().lineSpacing() * 2 + 2);
    InfoLabel->installEventFilter(this);
    lblInfo->installEventFilter(this);
    ProgBar = new QProgressBar(this);
    ProgBar->setObjectName(QStringLiteral("ProgBar"));
    ProgBar->setFormat(QStringLiteral("%v / %m"));
    ProgBar->setVisible(false);

    GetButton = new QPushButton(QStringLiteral("&Update"), this);
    GetButton->setObjectName(QStringLiteral("GetButton"));
    GetButton->setToolTip(QStringLiteral("Prior to updating, make sure you are connected to the Internet"));
    GetButton->setIcon(QIcon::fromTheme(QStringLiteral("emblem-downloads"), style()->standardIcon(QStyle::SP_ArrowDown)));
    // Enter starts the update; the close button gives up its automatic default so that it does not
    // take over when focused.
    GetButton->setDefault(true);
    btnClose = new QPushButton(CloseText, this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    btnClose->setIcon(QIcon::fromTheme(QStringLiteral("window-close"), style()->standardIcon(QStyle::SP_DialogCloseButton)));

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(btnAll);
    listButtons->addWidget(btnClear);
    listButtons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(cbxlGames, 1);
    left->addLayout(listButtons);
    auto* right = new QVBoxLayout;
    right->addWidget(connection);
    right->addWidget(cboxOverwrite);
    right->addWidget(cBoxAutoCreate);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 3);
    top->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(GetButton);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(top, 1);
    layout->addWidget(lblGame);
    layout->addWidget(InfoLabel);
    layout->addWidget(lblInfo);
    layout->addWidget(ProgBar);
    layout->addLayout(buttons);

    // Made once and kept, so the filter text and rule typed for one menu item are still there for
    // the other.
    DlgFilterNames = new TDlgFilterNames(this);
    update_ = new TDrawUpdate(data_, this);
    connect(update_, &TDrawUpdate::gameStarted, this, [this](const QString& entry) {
        // Games are reported in the order they were requested, so counting the signals finds the
        // row. Past the end, value() gives null and no row is selected.
        QListWidgetItem* item = runItems_.value(++runIndex_);
        if (item && cbxlGames->row(item) >= 0)
            cbxlGames->setCurrentItem(item);
        lblGame->setText(QStringLiteral("Game to update: ") + FileBaseName(entry));
        // An empty range makes the bar show plain activity until the first progress figures
        // arrive.
        ProgBar->setRange(0, 0);
    });
    connect(update_, &TDrawUpdate::gameDone, this, [this](const QString&) {
        if (QListWidgetItem* item = runItems_.value(runIndex_)) {
            // Silenced because cbxlGamesClick would replace the name of the current game in
            // lblGame with the count of checked games.
            const QSignalBlocker quiet(cbxlGames);
            item->setCheckState(Qt::Unchecked);
        }
    });
    connect(update_, &TDrawUpdate::infoText, this, &THttpGetForm::setInfo);
    connect(update_, &TDrawUpdate::statusText, this, &THttpGetForm::setStatus);
    connect(update_, &TDrawUpdate::transferProgress, this, [this](qint64 received, qint64 total) {
        constexpr qint64 most = std::numeric_limits<int>::max();
        // The bar takes ints, so larger sizes are divided down: a total of 5000000000 gives a
        // scale of 3 and a range up to 1666666666. A total of 0 or less gives an empty range,
        // which shows activity only.
        const qint64 scale = total > most ? total / most + 1 : 1;
        ProgBar->setFormat(QStringLiteral("%v / %m"));
        ProgBar->setRange(0, int(std::max<qint64>(0, total) / scale));
        ProgBar->setValue(int(std::min(received, std::max<qint64>(total, received)) / scale));
    });
    connect(update_, &TDrawUpdate::importProgress, this, [this](qint64 done, qint64 total) {
        ProgBar->setFormat(QStringLiteral("Updating Draws... %p%"));
        ProgBar->setRange(0, 1000);
        // Counted in thousandths so the range never depends on the number of draws: 250 of 2000
        // gives 125, shown as 12%. A total of 0 stays at 0 instead of dividing by it.
        ProgBar->setValue(total > 0 ? int(std::min<qint64>(done, total) * 1000 / total) : 0);
    });
    connect(update_, &TDrawUpdate::drawsStored, this, &THttpGetForm::drawsStored);
    connect(update_, &TDrawUpdate::openGameDrawsChanged, this, &THttpGetForm::openGameDrawsChanged);
    connect(update_, &TDrawUpdate::finished, this, &THttpGetForm::runFinished);

    // itemChanged also fires when code sets a check mark, not only on a click, hence the signal
    // blockers in the methods below.
    connect(cbxlGames, &QListWidget::itemChanged, this, &THttpGetForm::cbxlGamesClick);
    connect(btnAll, &QPushButton::clicked, this, &THttpGetForm::btnAllClick);
    connect(btnClear, &QPushButton::clicked, this, &THttpGetForm::btnClearClick);
    connect(GetButton, &QPushButton::clicked, this, &THttpGetForm::GetButtonClick);
    connect(btnClose, &QPushButton::clicked, this, &THttpGetForm::btnCloseClick);
    connect(mnFilterOut, &QAction::triggered, this, &THttpGetForm::mnFilterOutClick);
    connect(mnFilterIn, &QAction::triggered, this, &THttpGetForm::mnFilterInClick);

    // The settings are read once; listing the games again (after new games were created) keeps what was typed.
    RegSettings reg;
    settings_ = ReadUpdateSettings(reg);
    // Kept to tell later whether the user changed the address; FormClose compares the box with it.
    shownUrl_ = settings_.UpdateURL();
    edURL->setText(shownUrl_);
    edProxyHost->setText(settings_.ProxyHost);
    edProxyPort->setText(QString::number(settings_.proxyPortNumber()));
    cboxOverwrite->setChecked(settings_.Overwrite);

    setInfo(QString());
    InitUpdateForm();
    setStatus(QStringLiteral("Make sure that you are connected to the Internet before updating"));
    resize(600, 440);
}

// The override cursor belongs to the whole application, so a window destroyed in the middle of a
// run has to give it back.
THttpGetForm::~THttpGetForm()
{
    if (waitCursor_)
        QApplication::restoreOverrideCursor();
}

bool THttpGetForm::running() const { return update_->running(); }

// Fills the list anew and sets the check marks from two sources: the open game and the selection
// saved at the last close. Marks the user made since are lost, as the rows are new. Also called
// after games were created, when checkCreatedGames adds its marks on top.
void THttpGetForm::InitUpdateForm()
{
    const QSignalBlocker quiet(cbxlGames);
    GetTheGameNames();
    const QString open = CurrentGame.GameLoaded ? CurrentGame.GameName : QString();
    if (!open.isEmpty()) {
        // The list shows file names, so an open game "Lotto" is looked for as "Lotto.cds", in
        // upper or lower case.
        const QString file = open + QStringLiteral(".cds");
        for (int i = 0; i < cbxlGames->count(); ++i) {
            QListWidgetItem* item = cbxlGames->item(i);
            if (item->text().compare(file, Qt::CaseInsensitive) == 0) {
                item->setCheckState(Qt::Checked);
                cbxlGames->setCurrentItem(item);
                break;
            }
        }
    }
    lblGame->setText(QStringLiteral("Game to update: ") + open);
    for (int i : LoadSelectedGames(RegSettings()))
        if (QListWidgetItem* item = cbxlGames->item(i))
            item->setCheckState(Qt::Checked);
    cbxlGamesClick();
}

void THttpGetForm::GetTheGameNames()
{
    // Deletes the items, so pointers to them must be dropped before; runFinished empties runItems_
    // for this reason.
    cbxlGames->clear();
    QStringList names;
    QString folder = CurrentGame.DrawBaseFolder;
    if (folder.isEmpty())
        folder = AppFolder() + QStringLiteral("DrawBase/");
    ListCdsFiles(folder, names);
    for (const QString& name : names) {
        // Passing the list to the constructor also adds the item, in its sorted place. The check
        // box appears only once a check state is set.
        auto* item = new QListWidgetItem(name, cbxlGames);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Counts the checked rows for the label and names the game when there is just one: "Games to
// update: (1) Lotto", but "Games to update: (3) " without a name.
void THttpGetForm::cbxlGamesClick()
{
    int n = 0;
    QString one;
    for (int i = 0; i < cbxlGames->count(); ++i)
        if (cbxlGames->item(i)->checkState() == Qt::Checked) {
            ++n;
            one = FileBaseName(cbxlGames->item(i)->text());
        }
    lblGame->setText(QStringLiteral("Games to update: (%1) ").arg(n) + (n == 1 ? one : QString()));
}

void THttpGetForm::btnAllClick()
{
    {
        // Unsilenced, each changed mark would start a full recount: with 200 games up to 200
        // passes over 200 rows, where one pass after the block is enough.
        const QSignalBlocker quiet(cbxlGames);
        for (int i = 0; i < cbxlGames->count(); ++i)
            cbxlGames->item(i)->setCheckState(Qt::Checked);
    }
    cbxlGamesClick();
}

void THttpGetForm::btnClearClick()
{
    {
        const QSignalBlocker quiet(cbxlGames);
        for (int i = 0; i < cbxlGames->count(); ++i)
            cbxlGames->item(i)->setCheckState(Qt::Unchecked);
    }
    cbxlGamesClick();
}

// The whole text is kept beside the label, which may show a shortened form; eventFilter needs the
// original to fit it again.
void THttpGetForm::setInfo(const QString& text)
{
    info_ = text;
    showFitted(*InfoLabel, info_);
}

void THttpGetForm::setStatus(const QString& text)
{
    status_ = text;
    showFitted(*lblInfo, status_);
}

bool THttpGetForm::eventFilter(QObject* watched, QEvent* event)
{
    // A wider label may have room for words cut before, so the text is fitted again from the
    // stored original. This cannot loop, as the text has no influence on the labels' size.
    if (event->type() == QEvent::Resize) {
        if (watched == InfoLabel)
            showFitted(*InfoLabel, info_);
        else if (watched == lblInfo)
            showFitted(*lblInfo, status_);
    }
    // The event is passed on in every case, so the labels still handle their own resizing.
    return QDialog::eventFilter(watched, event);
}

// Locks the inputs for a run and turns the close button into the abort button; off reverses both.
// The locked list is what keeps the rows in runItems_ matched to the request.
void THttpGetForm::setRunning(bool on)
{
    GetButton->setEnabled(!on);
    for (QWidget* w : std::initializer_list<QWidget*>{cbxlGames, btnAll, btnClear, edURL, edProxyHost, edProxyPort,
                                                      cboxOverwrite, cBoxAutoCreate})
        w->setEnabled(!on);
    menuBar->setEnabled(!on);
    btnClose->setText(on ? AbortText : CloseText);
    btnClose->setToolTip(on ? QStringLiteral("Stop the download; the game being fetched is not changed") : QString());
    btnClose->setIcon(on ? QIcon::fromTheme(QStringLiteral("process-stop"), style()->standardIcon(QStyle::SP_BrowserStop))
                         : QIcon::fromTheme(QStringLiteral("window-close"), style()->standardIcon(QStyle::SP_DialogCloseButton)));
    ProgBar->setVisible(on);
    // Override cursors stack, so waitCursor_ makes sure each one set is restored exactly once,
    // even if the same state is set twice.
    if (on && !waitCursor_) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        waitCursor_ = true;
    } else if (!on && waitCursor_) {
        QApplication::restoreOverrideCursor();
        waitCursor_ = false;
    }
}

void THttpGetForm::GetButtonClick()
{
    if (running())
        return;
    const QString typed = edURL->text().trimmed();
    QString reason;
    // An empty box means the default address. A refused address is explained to the user and
    // nothing is started.
    const QUrl base = CheckedBaseUrl(typed.isEmpty() ? settings_.DefaultUpdateURL : typed, reason);
    if (!base.isValid()) {
        Beep();
        Prompt().message(MsgKind::Information, Caption, reason);
        edURL->setFocus();
        return;
    }
    // Disabled before the run starts, so a second click cannot get in while the question is open;
    // the "no" branch has to enable it again.
    GetButton->setEnabled(false);
    setStatus(QStringLiteral("Looking for Internet connection..."));
    newGamesList_.clear();
    // A missing connection only leads to a question: the user may go on, since the system's report
    // can be mistaken.
    if (!(InternetConnected ? InternetConnected() : true)) {
        Beep();
        setStatus(QStringLiteral("No Internet connection found! "));
        const MsgButton answer = Prompt().ask(MsgKind::Information, Caption,
                                              QStringLiteral("There seems to be no active Internet connection!\r\n"
                                                             "Would you like to attempt the update anyway? "),
                                              mbYesNo, mbNo);
        if (answer != mbYes) {
            GetButton->setEnabled(true);
            cbxlGamesClick();
            return;
        }
        setStatus(QStringLiteral("Looking for Internet connection..."));
    }
    RunDrawUpdate();
}

// Collects the request from the widgets, reading the address again in the same way as
// GetButtonClick, which has already checked it.
void THttpGetForm::RunDrawUpdate()
{
    DrawUpdateRequest request;
    QString reason;
    const QString typed = edURL->text().trimmed();
    request.baseUrl = CheckedBaseUrl(typed.isEmpty() ? settings_.DefaultUpdateURL : typed, reason);
    request.proxyHost = edProxyHost->text().trimmed();
    // A temporary settings object, used only to turn the typed port into a number by the same rule
    // as the saved one.
    UpdateSettings port;
    port.ProxyPort = edProxyPort->text();
    request.proxyPort = port.proxyPortNumber();
    request.overwrite = cboxOverwrite->isChecked();
    request.autoCreate = cBoxAutoCreate->isChecked();
    request.timeoutMs = TimeoutMs;
    runItems_.clear();
    // One before the first row, because gameStarted advances the index before using it.
    runIndex_ = -1;
    for (int i = 0; i < cbxlGames->count(); ++i)
        if (cbxlGames->item(i)->checkState() == Qt::Checked) {
            // Both lists grow together, so entry 2 of the request is item 2 of runItems_. Adding
            // to one only would move the check marks to the wrong games.
            runItems_ << cbxlGames->item(i);
            request.entries << cbxlGames->item(i)->text();
        }
    if (CurrentGame.GameLoaded) {
        request.openGame = CurrentGame.GameName;
        request.openShape = ShapeOf(CurrentGame);
    }
    // Locked before the start, so that a run that ends at once is followed by the unlocking in
    // runFinished and not by a late lock.
    setRunning(true);
    update_->start(request);
}

void THttpGetForm::runFinished()
{
    setRunning(false);
    // Emptied before anything below can rebuild the list and delete the items.
    runItems_.clear();
    // gameDone unchecked the finished games, so this count shows what a stopped or partly failed
    // run left over.
    cbxlGamesClick();
    // When the window is closing, no message and no dialog may open on top of it.
    if (closing_)
        return;
    showRefusals();
    newGamesList_ = update_->newGames();
    if (newGamesList_.isEmpty())
        return;
    TfrmCreateGames dialog(newGamesList_, data_, this);
    connect(&dialog, &TfrmCreateGames::infoText, this, &THttpGetForm::setInfo);
    connect(&dialog, &TfrmCreateGames::gamesCreated, this, [this] {
        // The order matters: the rebuild drops all marks, and only then can the new games be found
        // in the list and checked. newGamesList_ must still be filled at that point.
        InitUpdateForm();
        checkCreatedGames();
        setStatus(QStringLiteral("Finished creating games!"));
        // What is left in the dialog was not made; the list is handed over only once.
        newGamesList_.clear();
    });
    dialog.exec();
}

// Checks the games just created, so that a further update fetches their draws. Each entry is a
// comma text whose GAMENAME value is compared with the file names without extension, ignoring
// case; an entry with no file changes nothing.
void THttpGetForm::checkCreatedGames()
{
    const QSignalBlocker quiet(cbxlGames);
    for (const QString& entry : newGamesList_) {
        const QString name = ValueOfNameInCommaText(QStringLiteral("GAMENAME"), entry).toString();
        for (int i = 0; i < cbxlGames->count(); ++i) {
            QListWidgetItem* item = cbxlGames->item(i);
            if (FileBaseName(item->text()).compare(name, Qt::CaseInsensitive) == 0) {
                item->setCheckState(Qt::Checked);
                cbxlGames->setCurrentItem(item);
            }
        }
    }
    cbxlGamesClick();
}

void THttpGetForm::showRefusals()
{
    const QList<UpdateRefusals>& refusals = update_->refusals();
    if (!refusals.isEmpty())
        Prompt().message(MsgKind::Warning, Caption, refusalText(refusals));
}

// During a run the button only asks for a stop; the window is unlocked later, when update_ reports
// that it has finished.
void THttpGetForm::btnCloseClick()
{
    if (running())
        update_->abort();   // UpdateAborted: the window stays
    else
        close();
}

// Accepting, rejecting and closing the dialog all come through here, so this is the place to save.
// closing_ is set before the abort, because runFinished may be called from inside it and must then
// return early; it also keeps FormClose from running twice.
void THttpGetForm::done(int result)
{
    if (!closing_) {
        closing_ = true;
        if (running())
            update_->abort();
        FormClose();
    }
    QDialog::done(result);
}

void THttpGetForm::FormClose()
{
    RegSettings reg;
    // Starts from the settings as read, so values without a box in this window are written back
    // unchanged.
    UpdateSettings s = settings_;
    const QString typed = edURL->text().trimmed();
    // An untouched address is not taken over as the user's own: the box may be showing the
    // default, which would otherwise be stored as a choice.
    const bool urlChanged = typed != shownUrl_;
    if (urlChanged)
        s.URL = typed;
    s.ProxyHost = edProxyHost->text().trimmed();
    // An emptied port box is stored as 80.
    s.ProxyPort = edProxyPort->text().trimmed().isEmpty() ? QStringLiteral("80") : edProxyPort->text().trimmed();
    s.Overwrite = cboxOverwrite->isChecked();
    WriteUpdateSettings(reg, s, urlChanged);
    QList<int> checked;
    // The rows are saved as positions, the form in which InitUpdateForm applies them again.
    for (int i = 0; i < cbxlGames->count(); ++i)
        if (cbxlGames->item(i)->checkState() == Qt::Checked)
            checked << i;
    SaveSelectedGames(reg, checked);
    reg.sync();
}

// Changes only the games that match; all others keep their mark. Filtering in and then out with
// different texts therefore adds up, for example checking one group and then taking part of it
// away.
void THttpGetForm::ApplyNameFilter(bool filterIn)
{
    const QStringList lines = DlgFilterNames->filterLines();
    const NameFilterRule rule = DlgFilterNames->rule();
    {
        const QSignalBlocker quiet(cbxlGames);
        for (int i = 0; i < cbxlGames->count(); ++i) {
            QListWidgetItem* item = cbxlGames->item(i);
            if (!NameMatchesFilter(item->text(), lines, rule))
                continue;
            item->setCheckState(filterIn ? Qt::Checked : Qt::Unchecked);
            // Matches are also highlighted, so the user sees which rows the filter hit, even those
            // whose mark was already right.
            item->setSelected(true);
        }
    }
    cbxlGamesClick();
}

void THttpGetForm::mnFilterOutClick()
{
    DlgFilterNames->setFilterIn(false);
    if (DlgFilterNames->exec() == QDialog::Accepted)
        ApplyNameFilter(false);
}

void THttpGetForm::mnFilterInClick()
{
    DlgFilterNames->setFilterIn(true);
    if (DlgFilterNames->exec() == QDialog::Accepted)
        ApplyNameFilter(true);
}
