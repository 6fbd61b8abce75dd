/*
 * Holds a slip's boards as child widgets inside a frame. The model creates them through the
 * factory given to its constructor and owns them; this class places them whenever the layout or
 * the size changes.
 */
#include "panels/ui/TicketSheet.h"

#include "panels/ui/TicketPanel.h"

// QFrame is the first base, so it is already built as the boards' parent if the model calls the
// factory while being constructed.
TTicketSheet::TTicketSheet(QWidget* parent)
    : QFrame(parent), TicketSheetModel([this]() -> std::unique_ptr<TicketPanelModel> {
          auto board = std::make_unique<TTicketPanel>(this);
          // Qt leaves a child added to an already visible parent hidden until it is shown
          // explicitly.
          board->show();
          return board;
      })
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    resize(600, 400);
    PlaceBoards();
}

// The boards are the model's; they go before the frame deletes its children.
TTicketSheet::~TTicketSheet() { FreeBoards(); }

// The unchecked cast relies on the factory above making nothing but TTicketPanel boards.
TTicketPanel* TTicketSheet::BoardPanel(int k) const { return static_cast<TTicketPanel*>(&Board(k)); }

void TTicketSheet::UpdateLayout()
{
    TicketSheetModel::UpdateLayout();
    PlaceBoards();
    update();
}

void TTicketSheet::DoClick()
{
    TicketSheetModel::DoClick();
    emit OnClick();
}

void TTicketSheet::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    UpdateLayout();
}

void TTicketSheet::PlaceBoards()
{
    // Boards are laid out inside the frame's border: BoardRect gets the inner size, and the result
    // is shifted by the inner corner.
    const QRect area = contentsRect();
    for (int k = 0; k < BoardCount(); ++k)
        BoardPanel(k)->setGeometry(BoardRect(k, area.size()).translated(area.topLeft()));
}
