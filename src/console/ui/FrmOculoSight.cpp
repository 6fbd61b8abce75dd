/*
 * Shows the console's trace lines in an editable text box and lets the user clear, print, save,
 * copy, search and send them. Buttons, menu actions and shortcuts end in the same click methods.
 * The constructor only builds the widgets; opened() then loads the stored settings and may start
 * the connection to the trace server. Checkable actions hold the state of their own settings, and
 * closing or releasing the window writes them back. The history is kept apart from the text box,
 * so the two are cleared by separate calls.
 */
#include "console/ui/FrmOculoSight.h"

#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "console/ClnSocket.h"
#include "console/ConsoleCore.h"
#include "console/ConsoleFiles.h"
#include "console/ConsoleSettings.h"
#include "console/FontStyles.h"
#include "console/ui/DlgClSok.h"
#include "console/ui/FindTextDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The window title until opened() finds a console title that is not empty; the About box shows it
// in either case.
const QString kCaption = QStringLiteral("Debugger v1.14 ©");
const RegSettings::Section kSection{kConsoleWindowSection};
// All three colour bytes at 255 (0xFFFFFF), the largest value intToColor accepts.
constexpr int kWhite = 16777215;
constexpr int kCloseButtonWidth = 75;
constexpr int kCloseButtonFromRight = 80;
constexpr int kTraceFontPoints = 8;

// Colours are stored as the registry kept them: 0x00BBGGRR.
int colorToInt(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// Reads the lowest byte as red: 255 gives pure red and 16711680 (0xFF0000) pure blue. Anything
// outside 0 to 0xFFFFFF yields the fallback, so a damaged setting leaves the colour as it was.
QColor intToColor(int value, const QColor& fallback)
{
    if (value < 0 || value > 0xFFFFFF)
        return fallback;
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Packs the four styles into one set of flags, which FontStylesToText turns into the stored text.
// A bold italic font gives fsBold | fsItalic, a plain one 0.
FontStyles stylesOf(const QFont& font)
{
    FontStyles styles = 0;
    if (font.bold()) styles |= fsBold;
    if (font.italic()) styles |= fsItalic;
    if (font.underline()) styles |= fsUnderline;
    if (font.strikeOut()) styles |= fsStrikeOut;
    return styles;
}

// The reverse of stylesOf. It sets all four styles either way, so one that is missing from the set
// is switched off and not left as the font had it.
void applyStyles(QFont& font, FontStyles styles)
{
    font.setBold(styles & fsBold);
    font.setItalic(styles & fsItalic);
    font.setUnderline(styles & fsUnderline);
    font.setStrikeOut(styles & fsStrikeOut);
}

QPushButton* barButton(QWidget* bar, const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new QPushButton(caption, bar);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

// The menu owns the action. The checked argument counts only together with checkable. The check is
// set before the caller can connect to the action, so the starting state runs no handler and has
// to be applied separately.
QAction* menuAction(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& keys = {},
                    bool checked = false, bool checkable = false)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!keys.isEmpty())
        action->setShortcut(keys);
    if (checkable) {
        action->setCheckable(true);
        action->setChecked(checked);
    }
    return action;
}
}

// MemOculo must exist before buildMenus(), which connects to it, and so must PnlBar from
// buildBar(). No stored setting is read here; that waits for opened().
TFrmOculoSight::TFrmOculoSight()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("FrmOculoSight"));
    setWindowTitle(kCaption);
    // The console never keeps a program alive, nor ends it by closing.
    setAttribute(Qt::WA_QuitOnClose, false);

    MemOculo = new QPlainTextEdit(this);
    MemOculo->setObjectName(QStringLiteral("MemOculo"));
    QFont font(QStringLiteral("Courier New"));
    // Lets Qt pick another typewriter font where Courier New is not installed.
    font.setStyleHint(QFont::TypeWriter);
    // The desktop's text size: eight points are below the small text of most desktops.
    font.setPointSizeF(std::max<qreal>(kTraceFontPoints, QApplication::font().pointSizeF()));
    MemOculo->setFont(font);
    MemOculo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemOculo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = MemOculo->palette();
    // An inactive window normally greys its selection. With the active colours kept, a match
    // selected by FindNext stays easy to see while the find box is the active window.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    palette.setColor(QPalette::Base, intToColor(kWhite, Qt::white));
    MemOculo->setPalette(palette);

    buildBar();
    buildMenus();

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // The text box takes all the spare height. It and the bar are the layout's only two items,
    // which placeBar relies on for its positions.
    layout_->addWidget(MemOculo, 1);
    layout_->addWidget(PnlBar);
    // The action was already checked when its toggled signal was connected, so the wrap mode has
    // to be applied once by hand.
    applyWordWrap(mnWordWrap->isChecked());
}

// Nothing is freed by hand: the widgets, menus and find box belong to the window through their Qt
// parents.
TFrmOculoSight::~TFrmOculoSight() = default;

// Creates the bar and its buttons as children of the window but does not place the bar; the
// constructor does so first, placeBar later.
void TFrmOculoSight::buildBar()
{
    PnlBar = new QWidget(this);
    PnlBar->setObjectName(QStringLiteral("PnlBar"));
    PnlBar->setToolTip(QStringLiteral("Right-Click on bar for more options"));
    btnClear = barButton(PnlBar, QStringLiteral("btnClear"), QStringLiteral("&Clear"), QStringLiteral("Clear contents"));
    btnPrint = barButton(PnlBar, QStringLiteral("btnPrint"), QStringLiteral("&Print"), QStringLiteral("Print contents"));
    btnSave = barButton(PnlBar, QStringLiteral("btnSave"), QStringLiteral("&Save"),
                        QStringLiteral("Save contents to a text file"));
    btnCopy = barButton(PnlBar, QStringLiteral("btnCopy"), QStringLiteral("&Copy"),
                        QStringLiteral("Copy contents to clipboard"));
    btnFind = barButton(PnlBar, QStringLiteral("btnFind"), QStringLiteral("&Find"), QStringLiteral("Find Text..."));
    btnClose = barButton(PnlBar, QStringLiteral("btnClose"), QStringLiteral("Close"), QStringLiteral("Hide debugger "));
    // 75 pixels is the least width; a longer caption or a larger font widens the button instead of
    // being cut.
    btnClose->setMinimumWidth(std::max(kCloseButtonWidth, btnClose->sizeHint().width()));

    auto* row = new QHBoxLayout(PnlBar);
    // The right margin is 0 because the gap beside Close is added as spacing at the end of the
    // row: 80 - 75 = 5 pixels.
    row->setContentsMargins(2, 2, 0, 2);
    for (QPushButton* b : {btnClear, btnPrint, btnSave, btnCopy, btnFind})
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(btnClose);
    // The close button's left edge stays 80 pixels from the window's right edge (more when its caption needs).
    row->addSpacing(kCloseButtonFromRight - kCloseButtonWidth);

    connect(btnClear, &QPushButton::clicked, this, &TFrmOculoSight::ClearClick);
    connect(btnPrint, &QPushButton::clicked, this, &TFrmOculoSight::PrintClick);
    connect(btnSave, &QPushButton::clicked, this, &TFrmOculoSight::SaveClick);
    connect(btnCopy, &QPushButton::clicked, this, &TFrmOculoSight::CopyClick);
    connect(btnFind, &QPushButton::clicked, this, &TFrmOculoSight::FindClick);
    connect(btnClose, &QPushButton::clicked, this, &TFrmOculoSight::CloseClick);
    // Escape does the same as the Clear button, at once and without a question. The shortcut has
    // Qt's default window context, so it works from any widget of this window that has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TFrmOculoSight::ClearClick);
}

// Builds PopMn for a right click on the bar and PopMenTxt for one on the text box. Only PopMn's
// actions are added to the window as well. Runs after buildBar(), as it connects to PnlBar.
void TFrmOculoSight::buildMenus()
{
    PopMn = new QMenu(this);
    PopMn->setObjectName(QStringLiteral("PopMn"));
    mnAbout = menuAction(PopMn, QStringLiteral("mnAbout"), QStringLiteral("&About"));
    mnClose = menuAction(PopMn, QStringLiteral("mnClose"), QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    mnCloseForGood = menuAction(PopMn, QStringLiteral("mnCloseForGood"), QStringLiteral("&Close And Do Not Show Again"),
                                QKeySequence(Qt::CTRL | Qt::Key_F12));
    mnFind = menuAction(PopMn, QStringLiteral("mnFind"), QStringLiteral("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F));
    mnFont = menuAction(PopMn, QStringLiteral("mnFont"), QStringLiteral("F&ont"));
    mnBackGround = menuAction(PopMn, QStringLiteral("mnBackGround"), QStringLiteral("BackGround Color"));
    mnWordWrap = menuAction(PopMn, QStringLiteral("mnWordWrap"), QStringLiteral("Word Wrap"), {}, true, true);
    mnClientServerConfig = menuAction(PopMn, QStringLiteral("mnClientServerConfig"), QStringLiteral("Client Server Config"));
    mnSendAllText = menuAction(PopMn, QStringLiteral("mnSendAllText"), QStringLiteral("Send All Text To Server"));
    mnDisconnect = menuAction(PopMn, QStringLiteral("mnDisconnect"), QStringLiteral("Disconnect"));
    mnDispAllEdits =
        menuAction(PopMn, QStringLiteral("mnDispAllEdits"), QStringLiteral("Display All Event Edits"), {}, true, true);
    mnDispCLKTimes =
        menuAction(PopMn, QStringLiteral("mnDispCLKTimes"), QStringLiteral("Display CLK Times"), {}, true, true);
    // Starts unchecked because WriteToShowFile starts false. The two must begin equal, since
    // toggled reports only changes.
    mnWriteToShowFile =
        menuAction(PopMn, QStringLiteral("mnWriteToShowFile"), QStringLiteral("&Write To Show File"), {}, false, true);
    mnBarBottom = menuAction(PopMn, QStringLiteral("mnBarBottom"), QStringLiteral("Button Bar on Bottom"), {}, true, true);
    // The window takes the menu's keys wherever the focus is inside it.
    addActions(PopMn->actions());

    connect(mnAbout, &QAction::triggered, this, &TFrmOculoSight::AboutClick);
    connect(mnClose, &QAction::triggered, this, &TFrmOculoSight::CloseClick);
    connect(mnCloseForGood, &QAction::triggered, this, &TFrmOculoSight::CloseForGoodClick);
    connect(mnFind, &QAction::triggered, this, &TFrmOculoSight::FindClick);
    connect(mnFont, &QAction::triggered, this, &TFrmOculoSight::FontClick);
    connect(mnBackGround, &QAction::triggered, this, &TFrmOculoSight::BackGroundClick);
    // Connected to toggled, not triggered, so that a setChecked() from LoadConsoleSettings takes
    // effect too; triggered comes only from the user's choice. The same holds for the show file
    // and bar position actions.
    connect(mnWordWrap, &QAction::toggled, this, &TFrmOculoSight::applyWordWrap);
    connect(mnClientServerConfig, &QAction::triggered, this, &TFrmOculoSight::ClientServerConfigClick);
    connect(mnSendAllText, &QAction::triggered, this, &TFrmOculoSight::SendAllTextClick);
    connect(mnDisconnect, &QAction::triggered, this, &TFrmOculoSight::DisconnectClick);
    connect(mnWriteToShowFile, &QAction::toggled, this, [this](bool on) { WriteToShowFile = on; });
    connect(mnBarBottom, &QAction::toggled, this, &TFrmOculoSight::placeBar);
    // The enabled states are worked out each time the menu opens, so nothing has to follow the
    // connection's changes in between.
    connect(PopMn, &QMenu::aboutToShow, this, &TFrmOculoSight::updateBarMenu);
    PnlBar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PnlBar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopMn->exec(PnlBar->mapToGlobal(pos)); });

    PopMenTxt = new QMenu(this);
    PopMenTxt->setObjectName(QStringLiteral("PopMenTxt"));
    // The keys of this menu are there to be shown beside the captions. The text box handles cut,
    // copy, paste and select all from the keyboard by itself.
    mnCut = menuAction(PopMenTxt, QStringLiteral("mnCut"), QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    mnCopy = menuAction(PopMenTxt, QStringLiteral("mnCopy"), QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    mnPaste = menuAction(PopMenTxt, QStringLiteral("mnPaste"), QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    mnDelete = menuAction(PopMenTxt, QStringLiteral("mnDelete"), QStringLiteral("&Delete"));
    mnSelectAll = menuAction(PopMenTxt, QStringLiteral("mnSelectAll"), QStringLiteral("&Select All"),
                             QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(mnCut, &QAction::triggered, MemOculo, &QPlainTextEdit::cut);
    connect(mnCopy, &QAction::triggered, MemOculo, &QPlainTextEdit::copy);
    connect(mnPaste, &QAction::triggered, MemOculo, &QPlainTextEdit::paste);
    // textCursor() returns a copy, but the copy edits the same document. Unlike cut, this leaves
    // the clipboard alone, and without a selection it does nothing.
    connect(mnDelete, &QAction::triggered, this, [this] { MemOculo->textCursor().removeSelectedText(); });
    connect(mnSelectAll, &QAction::triggered, MemOculo, &QPlainTextEdit::selectAll);
    connect(PopMenTxt, &QMenu::aboutToShow, this, &TFrmOculoSight::updateTextMenu);
    MemOculo->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the click in the coordinates of its viewport, not of the whole widget,
    // hence the mapping through viewport(). For the plain bar above, the widget itself is right.
    connect(MemOculo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopMenTxt->exec(MemOculo->viewport()->mapToGlobal(pos)); });
}

// Sending and disconnecting need an active socket. ConsoleSocket() may return null, which counts
// as not active and greys both entries.
void TFrmOculoSight::updateBarMenu()
{
    const TClnSocket* socket = ConsoleSocket();
    const bool active = socket && socket->isActive();
    mnSendAllText->setEnabled(active);
    mnDisconnect->setEnabled(active);
}

void TFrmOculoSight::updateTextMenu()
{
    const bool selected = MemOculo->textCursor().hasSelection();
    const QClipboard* clipboard = QApplication::clipboard();
    // Only text counts: a clipboard that holds just a picture leaves Paste grey.
    mnPaste->setEnabled(clipboard && !clipboard->text().isEmpty());
    mnCut->setEnabled(selected);
    mnCopy->setEnabled(selected);
    mnDelete->setEnabled(selected);
    mnSelectAll->setEnabled(!MemOculo->document()->isEmpty());
}

// Taking the bar out first leaves the text box alone at index 0, so inserting at 1 puts the bar
// below it and at 0 above it. The bar stays a child of the window meanwhile, and a repeated call
// with the same value changes nothing.
void TFrmOculoSight::placeBar(bool bottom)
{
    layout_->removeWidget(PnlBar);
    layout_->insertWidget(bottom ? 1 : 0, PnlBar);
}

void TFrmOculoSight::applyWordWrap(bool wrap)
{
    MemOculo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// An empty console title keeps the caption from the constructor. Loading the settings also moves
// and sizes the window and may start a connection.
void TFrmOculoSight::opened()
{
    if (!ConsoleTitle().isEmpty())
        setWindowTitle(ConsoleTitle());
    LoadConsoleSettings();
}

// appendPlainText begins a new paragraph itself, so the line should come without a line end; a
// trailing one would show as a blank line.
void TFrmOculoSight::addLine(const QString& line) { MemOculo->appendPlainText(line); }

// Empties the text box only; ClearClick clears the history as well.
void TFrmOculoSight::clearLines() { MemOculo->clear(); }

bool TFrmOculoSight::isWindowHidden() const { return !isVisible(); }

void TFrmOculoSight::showWindow() { show(); }

// Ends the window for good. The closing line is passed on before the settings are saved, because
// saving may also write the history to the show file. It uses hide() and not close(), as
// closeEvent would save everything again. deleteLater() leaves the object alive until control is
// back in the event loop, so a click handler of this window may still be running.
void TFrmOculoSight::release()
{
    ConsoleAppendLine(QStringLiteral("Client window is closed for good! ") + ConsoleTimeStamp());
    SaveConsoleSettings();
    MemOculo->clear();
    if (findDialog_)
        findDialog_->close();
    hide();
    deleteLater();
}

// Most reads pass the present state as the default, so a missing value leaves the font, text
// colour or check as it is. Position, size and background have fixed defaults.
void TFrmOculoSight::LoadConsoleSettings()
{
    const RegSettings reg(ConsoleSettingsFile());
    int top = reg.ReadInteger(kSection, QStringLiteral("Top"), 10);
    const int height = reg.ReadInteger(kSection, QStringLiteral("Height"), 290);
    const int width = reg.ReadInteger(kSection, QStringLiteral("Width"), 440);
    int left = reg.ReadInteger(kSection, QStringLiteral("Left"), 0);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(640, 480);
    // Brings the top left corner back onto the screen. With a height of 1080, a Top of 1077 is
    // kept, 1078 or more becomes 540, and a negative one becomes 0. The same rule holds for Left
    // and the width.
    top = qMax(0, top);
    left = qMax(0, left);
    if (top >= screenSize.height() - 2)
        top = screenSize.height() / 2;
    if (left >= screenSize.width() - 2)
        left = screenSize.width() / 2;

    WriteToShowFile = reg.ReadBool(kSection, QStringLiteral("WriteToFile"), WriteToShowFile);
    // If this changes the check, the toggled handler stores the same value again; if not, the
    // field has been set above anyway.
    mnWriteToShowFile->setChecked(WriteToShowFile);

    QPalette palette = MemOculo->palette();
    const QColor base = palette.color(QPalette::Base);
    // A missing value gives white, while one out of range keeps the present background, read above
    // before the palette is changed.
    palette.setColor(QPalette::Base, intToColor(reg.ReadInteger(kSection, QStringLiteral("BackGround"), kWhite), base));
    const QColor text = palette.color(QPalette::Text);
    palette.setColor(QPalette::Text,
                     intToColor(reg.ReadInteger(kSection, QStringLiteral("FontColor"), colorToInt(text)), text));
    MemOculo->setPalette(palette);

    QFont font = MemOculo->font();
    // pointSize() is -1 for a font sized in pixels. The test below skips that, zero and other
    // negative values, which Qt would refuse.
    const int size = reg.ReadInteger(kSection, QStringLiteral("FontSize"), font.pointSize());
    if (size > 0)
        font.setPointSize(size);
    const QString family = reg.ReadString(kSection, QStringLiteral("Font"), font.family());
    if (!family.isEmpty())
        font.setFamily(family);
    applyStyles(font,
                TextToFontStyles(reg.ReadString(kSection, QStringLiteral("FStyle"), FontStylesToText(stylesOf(font)))));
    MemOculo->setFont(font);

    mnBarBottom->setChecked(reg.ReadBool(kSection, QStringLiteral("BarBottom"), mnBarBottom->isChecked()));
    // setChecked() emits toggled only when the check changes, so the bar is placed here for the
    // unchanged case too. When it did change, the second call is harmless; the word wrap below
    // works the same way.
    placeBar(mnBarBottom->isChecked());
    mnWordWrap->setChecked(reg.ReadBool(kSection, QStringLiteral("WordWrap"), mnWordWrap->isChecked()));
    applyWordWrap(mnWordWrap->isChecked());
    mnDispAllEdits->setChecked(reg.ReadBool(kSection, QStringLiteral("DispAllEdits"), mnDispAllEdits->isChecked()));
    mnDispCLKTimes->setChecked(reg.ReadBool(kSection, QStringLiteral("DispCLKTimes"), mnDispCLKTimes->isChecked()));

    move(left, top);
    resize(width, height);

    // Tries to connect only when neither connected nor already connecting. The conditions run from
    // left to right, so ConnectConsoleSocket() is not called otherwise, and the state changes only
    // if it returns true.
    if (!ConsoleConnected() && ConsoleConnectionState() != kStateConnecting && ConnectConsoleSocket())
        SetConnectionState(kStateConnecting);
}

// Called from closeEvent and release(). The inner block destroys reg before WriteSocketSettings()
// runs.
void TFrmOculoSight::SaveConsoleSettings()
{
    {
        RegSettings reg(ConsoleSettingsFile());
        const QFont font = MemOculo->font();
        const QPalette palette = MemOculo->palette();
        // y() and x() include the window frame, as move() does, while height() and width() leave
        // it out, as resize() does. Mixing the two kinds would shift or grow the window with each
        // save and load.
        reg.WriteInteger(kSection, QStringLiteral("Top"), y());
        reg.WriteInteger(kSection, QStringLiteral("Left"), x());
        reg.WriteInteger(kSection, QStringLiteral("Height"), height());
        reg.WriteInteger(kSection, QStringLiteral("Width"), width());
        reg.WriteBool(kSection, QStringLiteral("WriteToFile"), WriteToShowFile);
        reg.WriteString(kSection, QStringLiteral("Font"), font.family());
        // Stored in whole points; the -1 of a font sized in pixels is ignored when loaded.
        reg.WriteInteger(kSection, QStringLiteral("FontSize"), font.pointSize());
        reg.WriteString(kSection, QStringLiteral("FStyle"), FontStylesToText(stylesOf(font)));
        // Packed with red lowest: red 255, green 128, blue 0 is stored as 255 + 128 * 256 = 33023.
        // Transparency is not kept.
        reg.WriteInteger(kSection, QStringLiteral("FontColor"), colorToInt(palette.color(QPalette::Text)));
        reg.WriteBool(kSection, QStringLiteral("BarBottom"), mnBarBottom->isChecked());
        reg.WriteBool(kSection, QStringLiteral("DispAllEdits"), mnDispAllEdits->isChecked());
        reg.WriteBool(kSection, QStringLiteral("DispCLKTimes"), mnDispCLKTimes->isChecked());
        reg.WriteInteger(kSection, QStringLiteral("BackGround"), colorToInt(palette.color(QPalette::Base)));
        reg.WriteBool(kSection, QStringLiteral("WordWrap"), mnWordWrap->isChecked());
    }
    WriteSocketSettings();
    // Runs at each save while the option is on. A failure does not stop the closing; it is only
    // noted in the text box.
    if (WriteToShowFile) {
        QString name;
        QString error;
        if (!WriteHistoryToShowFile(ShowFileRenamed, &name, &error))
            MemOculo->appendPlainText(QStringLiteral("Error writing to ") + name + QStringLiteral(": ") + error);
    }
}

// The window does not delete itself on close, so accepting the event just hides it. Its text and
// state remain for a later showWindow().
void TFrmOculoSight::closeEvent(QCloseEvent* event)
{
    SaveConsoleSettings();
    event->accept();
}

void TFrmOculoSight::ClearClick()
{
    MemOculo->clear();
    ConsoleClearHistory();
}

void TFrmOculoSight::PrintClick()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Tested after the dialog, since that is where the user chooses the printer.
    if (!printer.isValid()) {
        MemOculo->appendPlainText(QStringLiteral("Printer ERROR: no printer is available"));
        return;
    }
    // A separate document carries the heading, so the text box is left unchanged. It needs the
    // trace font set, or it would print in the application's default font.
    QTextDocument document;
    document.setDefaultFont(MemOculo->font());
    document.setPlainText(QStringLiteral("Debugging Text - ") + windowTitle() + QStringLiteral(" - ") +
                          ConsoleTimeStamp() + QStringLiteral("\n\n") + MemOculo->toPlainText());
    document.print(&printer);
    if (printer.printerState() == QPrinter::Error)
        MemOculo->appendPlainText(QStringLiteral("ERROR printing: the printer refused the job"));
}

// Passes on a file name and a heading but, unlike PrintClick, not the contents of the text box. An
// empty file name ends the command without a message.
void TFrmOculoSight::SaveClick()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Save");
    request.folder = ConsoleFolder();
    request.filter = QStringLiteral("Text Files (*.txt)");
    request.defaultSuffix = QStringLiteral("txt");
    const QString fileName = Prompt().saveFileName(request);
    if (fileName.isEmpty())
        return;
    QString error;
    if (!SaveConsoleHistory(fileName, QStringLiteral("Debugging Text - ") + windowTitle() + ' ' + ConsoleTimeStamp(),
                            &error))
        MemOculo->appendPlainText(QStringLiteral("Save ERROR: ") + error);
}

void TFrmOculoSight::CopyClick()
{
    // copy() takes only the selection, so all is selected first. The user's own selection is lost
    // and the whole text stays selected.
    MemOculo->selectAll();
    MemOculo->copy();
}

void TFrmOculoSight::FindClick()
{
    // The box is made once and then reused. The connection belongs in this branch: made on each
    // click, it would run FindNext several times for one press of Find Next.
    if (!findDialog_) {
        findDialog_ = new FindTextDialog(this);
        connect(findDialog_, &FindTextDialog::findNext, this, &TFrmOculoSight::FindNext);
    }
    findDialog_->show();
    findDialog_->raise();
}

// Searches forward, ignoring case, from the end of the selection, or from the start of the text
// when nothing is selected. In "ab ab" a search for "ab" selects 0 to 2, then 3 to 5; the third
// call finds nothing, beeps and keeps the last match selected, as there is no wrap to the start.
// An empty text also beeps.
bool TFrmOculoSight::FindNext(const QString& text)
{
    const QTextCursor current = MemOculo->textCursor();
    const int from = current.hasSelection() ? current.selectionEnd() : 0;
    const QTextCursor found = text.isEmpty() ? QTextCursor() : MemOculo->document()->find(text, from);
    if (found.isNull()) {
        Beep();
        return false;
    }
    // The match becomes the selection, and its end is where the next call goes on.
    MemOculo->setTextCursor(found);
    MemOculo->setFocus();
    return true;
}

void TFrmOculoSight::AboutClick()
{
    Beep();
    Prompt().message(MsgKind::Information, windowTitle(),
                     QStringLiteral("About ") + kCaption + QStringLiteral("\n\n") +
                         QStringLiteral("OculoSight trace window and trace client\nPennor") + QStringLiteral("\n\n") +
                         ConsoleExeName() + QStringLiteral("\n\n") + windowTitle());
}

// Goes through closeEvent, so the settings are saved and the window is only hidden.
void TFrmOculoSight::CloseClick() { close(); }

// Renames the marker file if there is one, then closes whether or not that worked; a failure is
// told to the user first. ShowFileRenamed must be set before close(), because closeEvent saves the
// settings and hands the flag to WriteHistoryToShowFile. FreeConsoleWindow() comes last, since
// close() still needs the window.
void TFrmOculoSight::CloseForGoodClick()
{
    const QString folder = ConsoleFolder();
    if (DataFileExists(folder + kShowMarker)) {
        QString error;
        if (RenameShowMarker(&error)) {
            ShowFileRenamed = true;
        } else {
            Beep();
            ShowError(QStringLiteral("Could not Close for good!.\r\nMust rename/delete the \"") + kShowMarker +
                      QStringLiteral("\" file in \"") + folder + '"');
        }
    }
    close();
    FreeConsoleWindow();
}

void TFrmOculoSight::FontClick()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, MemOculo->font(), this);
    // A cancelled dialog changes nothing. A chosen font is stored only at the next save of the
    // settings.
    if (ok)
        MemOculo->setFont(font);
}

void TFrmOculoSight::BackGroundClick()
{
    QPalette palette = MemOculo->palette();
    const QColor color = QColorDialog::getColor(palette.color(QPalette::Base), this);
    // The colour dialog returns an invalid colour when cancelled.
    if (!color.isValid())
        return;
    palette.setColor(QPalette::Base, color);
    MemOculo->setPalette(palette);
}

void TFrmOculoSight::ClientServerConfigClick()
{
    TDlgClSok dialog(this);
    ConsoleSocketSettings values;
    // The dialog is filled only when the settings could be read; otherwise it opens with its own
    // initial fields. The result of exec() is not needed, as the dialog acts on OK itself.
    if (ReadSocketSettings(&values))
        dialog.setValues(values);
    dialog.exec();
}

void TFrmOculoSight::SendAllTextClick()
{
    // The text box's lines are CR LF apart, as on the wire.
    QString text = MemOculo->toPlainText();
    // toPlainText() parts the lines with a bare \n, so "a\nb" becomes "a\r\nb". No line end is
    // added after the last line.
    text.replace('\n', QStringLiteral("\r\n"));
    ConsoleSendRaw(text);
}

void TFrmOculoSight::DisconnectClick() { ConsoleDisconnectCommand(); }

// The window has no parent, so nothing deletes it automatically; release() is its way to end.
ConsoleWindow* CreateConsoleWindow() { return new TFrmOculoSight; }
