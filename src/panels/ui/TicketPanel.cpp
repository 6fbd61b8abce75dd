#include "panels/ui/TicketPanel.h"

#include "panels/ui/CellPainter.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

TTicketPanel::TTicketPanel(QWidget* parent) : CellButtons(parent)
{
    resize(110, 220);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTicketPanel::DoClick()
{
    TicketPanelModel::DoClick();
    emit OnClick();
}

QFont TTicketPanel::numberFont() const
{
    QStringList captions;
    for (int i = 0; i < ButtonCount(); ++i)
        captions << Caption(i);
    const QSize cell = ButtonCount() > 0 ? ButtonRect(0, size()).size() : QSize();
    return CellPainter::CaptionFont(cell, captions, CaptionFontSize(size()), CellPainter::SmallTextPixels(*this));
}

QFont TTicketPanel::commandFont() const
{
    const QSize s = size();
    return CellPainter::BottomRowFont(BtnClear() ? ClearRect(s) : QRect(), BtnQuick() ? QuickRect(s) : QRect(),
                                      CaptionFontSize(s), CellPainter::SmallTextPixels(*this));
}

QFont TTicketPanel::paintedFont() const
{
    const QFont numbers = numberFont();
    if (!BtnClear() && !BtnQuick())
        return numbers;
    const QFont commands = commandFont();
    return commands.pixelSize() < numbers.pixelSize() ? commands : numbers;
}

void TTicketPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CellPainter::PaintBackground(p, rect(), isEnabled());
    const QSize s = size();
    const QFont numbers = numberFont();
    for (int i = 0; i < ButtonCount(); ++i) {
        const QRect r = ButtonRect(i, s);
        const auto style = CellPainter::NumberStyle(IsDown(i), IsVariable(i), pressedCell() == i);
        CellPainter::PaintCell(p, r, Caption(i), numbers, style, FlatButtons());
    }
    if (!BtnClear() && !BtnQuick())
        return;
    const QFont commands = commandFont();
    if (BtnClear())
        CellPainter::PaintCommand(p, ClearRect(s), QStringLiteral("Clear"), CellPainter::ClearColour(),
                                  CellPainter::Glyph::Clear, commands, FlatButtons(), pressedCell() == ClearButton);
    if (BtnQuick())
        CellPainter::PaintCommand(p, QuickRect(s), QStringLiteral("Quick"), CellPainter::QuickColour(),
                                  CellPainter::Glyph::Quick, commands, FlatButtons(), pressedCell() == QuickButton);
}

void TTicketPanel::otherPress(QMouseEvent* event, int cell)
{
    if (event->button() == Qt::RightButton && cell >= 0)
        NumberRightClick(cell);
}

void TTicketPanel::cellClicked(int cell)
{
    if (cell >= 0)
        NumberLeftClick(cell);
    else if (cell == ClearButton)
        ClearPanel();
    else if (cell == QuickButton)
        QuickPick();   // a digit board draws one digit per column
}

bool TTicketPanel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int hit = ButtonAt(help->pos(), size());
        if (hit == ClearButton || hit == QuickButton) {
            CellPainter::ShowHint(this, help->globalPos(),
                                  hit == ClearButton ? QStringLiteral("Clear Buttons")
                                                     : QStringLiteral("Select Random Numbers"));
            return true;
        }
    }
    return CellButtons::event(event);
}
