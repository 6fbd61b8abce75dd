/*
 * Builds a text editor over the rows of a table and writes the edited text back on request. The
 * constructor lays out the widgets, wires the signals and loads the text once; from then on the
 * editor's text is the working copy, and the table is not written until OK. The mode picks one of
 * two matching pairs of routines, one turning rows into lines and one turning lines into rows. The
 * outcome stays in result_, which the two entry functions at the end read after the modal loop has
 * finished.
 */
#include "data/ui/ClipboardForm.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

TFrmCombClpBoard::TFrmCombClpBoard(Table& table, Mode mode, const ClipboardGame& game, QWidget* parent)
    : QDialog(parent), table_(table), mode_(mode), game_(game)
{
    setObjectName(QStringLiteral("FrmCombClpBoard"));
    setWindowTitle(QStringLiteral("Select/Copy Numbers"));
    CombTextChanged = false;

    RedCombs = new QPlainTextEdit(this);
    RedCombs->setToolTip(QStringLiteral("Here you can select and copy numbers to the clipboard"));
    RedCombs->setLineWrapMode(QPlainTextEdit::NoWrap);
    RedCombs->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    RedCombs->setContextMenuPolicy(Qt::CustomContextMenu);

    lblRowCount = new QLabel(this);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setIcon(QIcon::fromTheme(QStringLiteral("dialog-ok")));
    OKBtn->setToolTip(QStringLiteral("Store the lines in place of the rows"));
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelBtn->setIcon(QIcon::fromTheme(QStringLiteral("dialog-cancel")));
    CancelBtn->setToolTip(QStringLiteral("Close without storing"));
    OKBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);

    pMenClipBoard = new QMenu(this);
    pMenClipBoard->setObjectName(QStringLiteral("pMenClipBoard"));
    mnCut = pMenClipBoard->addAction(QIcon::fromTheme(QStringLiteral("edit-cut")), QStringLiteral("Cu&t"));
    mnCut->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    mnCopy = pMenClipBoard->addAction(QIcon::fromTheme(QStringLiteral("edit-copy")), QStringLiteral("&Copy"));
    mnCopy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    mnPaste = pMenClipBoard->addAction(QIcon::fromTheme(QStringLiteral("edit-paste")), QStringLiteral("&Paste"));
    mnPaste->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    mnDelete = pMenClipBoard->addAction(QStringLiteral("&Delete"));
    mnDelete->setVisible(false);
    pMenClipBoard->addSeparator();
    mnSelectAll = pMenClipBoard->addAction(QIcon::fromTheme(QStringLiteral("edit-select-all")),
                                           QStringLiteral("&Select All"));
    mnSelectAll->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    for (QAction* a : {mnCut, mnCopy, mnPaste, mnSelectAll})
        a->setShortcutContext(Qt::WidgetShortcut);   // the editor handles the keys itself

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblRowCount, 1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RedCombs, 1);
    layout->addLayout(buttons);

    connect(mnCut, &QAction::triggered, RedCombs, &QPlainTextEdit::cut);
    connect(mnCopy, &QAction::triggered, RedCombs, &QPlainTextEdit::copy);
    connect(mnPaste, &QAction::triggered, RedCombs, &QPlainTextEdit::paste);
    connect(mnSelectAll, &QAction::triggered, RedCombs, &QPlainTextEdit::selectAll);
    connect(RedCombs, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        pMenClipBoardPopup();
        // The scroll area reports the position in viewport coordinates, so the viewport does the
        // mapping; mapping from the editor itself would shift the menu by the frame.
        pMenClipBoard->popup(RedCombs->viewport()->mapToGlobal(at));
    });
    // Connected before fill() runs below, so the first setPlainText already reaches RedCombsChange
    // and the line count stands in the label when the window opens.
    connect(RedCombs, &QPlainTextEdit::textChanged, this, &TFrmCombClpBoard::RedCombsChange);
    connect(OKBtn, &QPushButton::clicked, this, &TFrmCombClpBoard::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    resize(420, 400);
    fill();
}

void TFrmCombClpBoard::fill()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList lines =
        mode_ == Mode::Combinations ? FillCombinationLines(table_, game_) : FillDrawLines(table_, game_);
    RedCombs->setPlainText(lines.join(QLatin1Char('\n')));
    // Reset after setPlainText, because that call emits textChanged and RedCombsChange sets the
    // flag; the other way round, freshly loaded text would count as edited.
    CombTextChanged = false;
    QApplication::restoreOverrideCursor();
}

// Counts the text blocks of the document, one per line. "1\n2\n" makes three blocks, the last one
// empty, and gives 2; an empty editor has a single empty block and gives 0. Just one empty line at
// the end is dropped, so "1\n\n" still counts as 2.
int TFrmCombClpBoard::lineCount() const
{
    const QTextDocument* doc = RedCombs->document();
    int count = doc->blockCount();
    if (count > 0 && doc->lastBlock().text().isEmpty())
        --count;   // the empty line after a final line end is no line
    return count;
}

void TFrmCombClpBoard::RedCombsChange()
{
    CombTextChanged = true;
    lblRowCount->setText(QString::number(lineCount()) + QStringLiteral(" Lines"));
}

// Sets the menu items to match the moment and therefore runs right before each popup: other
// programs can change the clipboard without any signal from the editor. The clipboard may have no
// data object, hence the null test before its text is read.
void TFrmCombClpBoard::pMenClipBoardPopup()
{
    const bool selection = RedCombs->textCursor().hasSelection();
    mnCut->setEnabled(selection);
    mnCopy->setEnabled(selection);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    mnPaste->setEnabled(clip && clip->hasText() && !clip->text().isEmpty());
    mnSelectAll->setEnabled(lineCount() > 0);
}

// Hands all lines over in one call, including the empty string that split() yields after a final
// line end or for an empty editor. The signal goes out before accept(), while the window is still
// open, and the window closes whether or not rows were replaced.
void TFrmCombClpBoard::OKBtnClick()
{
    const QStringList lines = RedCombs->toPlainText().split(QLatin1Char('\n'));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    result_ = mode_ == Mode::Combinations ? TextToCombinations(&table_, lines, game_)
                                          : TextToDraws(&table_, lines, game_);
    QApplication::restoreOverrideCursor();
    if (result_.replaced)
        emit rowsReplaced();
    accept();
}

namespace {
// The answer comes from the stored result and not from exec(), since OK also accepts the dialog
// when nothing was replaced. After Cancel the result is still the one the window was built with.
bool editAsText(Table& table, TFrmCombClpBoard::Mode mode, const ClipboardGame& game, QWidget* parent)
{
    TFrmCombClpBoard window(table, mode, game, parent);
    window.exec();
    return window.result().replaced;
}
}   // namespace

bool EditCombinationsAsText(Table& combs, const ClipboardGame& game, QWidget* parent)
{
    return editAsText(combs, TFrmCombClpBoard::Mode::Combinations, game, parent);
}

bool EditDrawsAsText(Table& draws, const ClipboardGame& game, QWidget* parent)
{
    return editAsText(draws, TFrmCombClpBoard::Mode::Draws, game, parent);
}
