/*
 * Paints the key pad's visible buttons and returns clicks to the model by button number. The same
 * numbers serve painting, hit testing and hints: 0 to 9 are the digits, higher ones the command
 * keys. The model's click and hide notifications are passed on as signals after its own handling.
 */
#include "panels/ui/TenNumPanel.h"

#include "panels/ui/CellPainter.h"


TTenNumPanel::TTenNumPanel(QWidget* parent) : CellButtons(parent)
{
    resize(300, 25);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTenNumPanel::DoClick()
{
    TenNumPanelModel::DoClick();
    emit OnClick();
}

void TTenNumPanel::DoHide()
{
    TenNumPanelModel::DoHide();
    emit OnHide();
}

QFont TTenNumPanel::captionFont(int button) const
{
    const QSize s = size();
    const int small = CellPainter::SmallTextPixels(*this);
    // The digits are fitted together in button 0's cell, so they share one size whichever digit is
    // asked for.
    if (button <= 9) {
        QStringList digits;
        for (int d = 0; d <= 9; ++d)
            digits << Caption(d);
        return CellPainter::CaptionFont(ButtonRect(0, s).size(), digits, CaptionFontSize(0, s), small);
    }
    // A command key is fitted by its own cell and caption alone, so two of these keys may differ
    // in size.
    return CellPainter::CaptionFont(ButtonRect(button, s).size(), {Caption(button)}, CaptionFontSize(button, s),
                                    small, CellPainter::CommandFamily());
}

QFont TTenNumPanel::numbersFont() const { return captionFont(0); }

QList<CellButtons::PaintedCell> TTenNumPanel::paintedCells() const
{
    QList<PaintedCell> cells;
    const QSize s = size();
    for (int b = 0; b < ButtonCount; ++b) {
        // A hidden button yields no cell, but the others keep their numbers, so clicks still name
        // the right button.
        if (!IsButtonVisible(b))
            continue;
        if (b <= 9) {
            cells.append(numberCell(b, ButtonRect(b, s), Caption(b)));
            continue;
        }
        // Whatever is above 9 and neither Back nor Clear takes the Enter colour.
        const QColor colour = b == BackButton    ? CellPainter::QuickColour()
                              : b == ClearButton ? CellPainter::ClearColour()
                                                 : CellPainter::EnterColour();
        cells.append(commandCell(b, ButtonRect(b, s), Caption(b), colour, CellPainter::Glyph::None, captionFont(b)));
    }
    return cells;
}

std::optional<QString> TTenNumPanel::cellHint(int cell) const
{
    if (cell >= 0 && cell <= 9)
        return QStringLiteral("Click to select numbers");
    if (cell == BackButton)
        return QStringLiteral("Clear last number");
    if (cell == ClearButton)
        return QStringLiteral("Clear all numbers");
    return toolTip();
}
