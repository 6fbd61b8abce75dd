#include "common/ui/CommandButton.h"

#include "common/ui/CommandPictures.h"

#include <QAction>
#include <QToolButton>
#include <algorithm>

namespace {
void restyle(QToolButton* button, int side)
{
    QAction* action = button->defaultAction();
    const bool picture = action && !action->icon().isNull();
    button->setToolButtonStyle(picture ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    button->setFixedHeight(side);
    if (picture)
        button->setFixedWidth(side);
    else
        button->setFixedWidth(std::max(side, button->sizeHint().width()));
}
}

void StyleCommandButton(QToolButton* button, QAction* action, const QString& glyph, int side)
{
    action->setIconText(glyph);
    // A desktop without an icon theme leaves the command bare: the program's own picture stands in.
    if (action->icon().isNull())
        action->setIcon(CommandPictureIcon(button->objectName()));
    button->setIconSize(QSize(side - 7, side - 7));
    restyle(button, side);
    // Another command's picture may be shared with it later (twin buttons on other pages).
    QObject::connect(action, &QAction::changed, button, [button, side] { restyle(button, side); });
}
