/*
 * Decides how commands look and draws the program's icon. A command found in the table tries the
 * desktop theme, then the program's own picture, then the style's; any other command has only the
 * program's own picture. Tool buttons get a fixed size and a text to fall back on through
 * StyleToolButton. The window icon is painted in code, so it needs no image file.
 */
#include "mainwindow/ui/CommandLook.h"

#include "common/ui/CommandButton.h"
#include "common/ui/CommandPictures.h"
#include "mainwindow/ui/ToolBarPanel.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <QStyle>
#include <QToolButton>

namespace {
// One row ties a command to its theme name and its fallback in the widget style. Several commands
// may share a picture, as the menu item and the button for printing a graph do.
struct StandardIcon {
    Cmd id;
    const char* theme;             // the freedesktop name
    QStyle::StandardPixmap style;  // the style's picture; SP_CustomBase when it has none
};

// SP_CustomBase is where custom pictures begin, so it cannot be mistaken for one of the style's
// standard pictures.
constexpr QStyle::StandardPixmap None = QStyle::SP_CustomBase;

const StandardIcon StandardIcons[] = {
    {Cmd::New1, "document-new", None},
    {Cmd::Open1, "document-open", QStyle::SP_DialogOpenButton},
    {Cmd::Exit1, "application-exit", None},
    {Cmd::mnRefreshGraphs, "view-refresh", QStyle::SP_BrowserReload},
    {Cmd::Contents1, "help-contents", QStyle::SP_DialogHelpButton},
    {Cmd::About1, "help-about", None},
    {Cmd::CombButton, "media-playback-start", QStyle::SP_MediaPlay},
    {Cmd::MnCombButton, "media-playback-start", QStyle::SP_MediaPlay},
    {Cmd::TBGoComb, "media-playback-start", QStyle::SP_MediaPlay},
    {Cmd::TBStopComb, "media-playback-pause", QStyle::SP_MediaPause},
    {Cmd::MnStopGoComb, "media-playback-pause", QStyle::SP_MediaPause},
    {Cmd::tbCancelComb, "media-playback-stop", QStyle::SP_MediaStop},
    {Cmd::MnCancelComb, "media-playback-stop", QStyle::SP_MediaStop},
    {Cmd::tbWheelTerm, "media-playback-stop", QStyle::SP_MediaStop},
    {Cmd::TbStopPairTripleSearch, "process-stop", QStyle::SP_MediaStop},
    {Cmd::tbClearP1, "edit-clear", QStyle::SP_LineEditClearButton},
    {Cmd::ClearAllButton, "edit-clear", QStyle::SP_LineEditClearButton},
    {Cmd::tbSave, "document-save", QStyle::SP_DialogSaveButton},
    {Cmd::tbPrintGraph, "document-print", None},
    {Cmd::tbPrintPerfGraph, "document-print", None},
    {Cmd::tbPrintDrawings, "document-print", None},
    {Cmd::MnPrintGraph, "document-print", None},
    {Cmd::mnPrintPerfGraph, "document-print", None},
    {Cmd::tbFindMatches, "edit-find", None},
};

}

// The first row with the id decides, and each path inside it returns.
QIcon StandardCommandIcon(Cmd id)
{
    for (const StandardIcon& s : StandardIcons) {
        if (s.id != id)
            continue;
        const QString name = QString::fromLatin1(s.theme);
        // Asked first, because fromTheme() gives a null icon for an unknown name and the later
        // choices would then not be tried.
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
        // Without a theme the program's own pictures, which keep like commands alike on every page.
        const QIcon own = CommandPictureIcon(CommandName(id));
        if (!own.isNull())
            return own;
        if (s.style != None)
            return QApplication::style()->standardIcon(s.style);
        // A null icon lets the button show its short caption instead.
        return {};
    }
    return CommandPictureIcon(CommandName(id));
}

void StyleToolButton(QToolButton* button, QAction* action, const QString& glyph)
{
    StyleCommandButton(button, action, glyph, ToolBarPanel::ButtonSize);
}

QIcon ProgramIcon()
{
    // A drawn lottery ball.
    QIcon icon;
    // Each size is drawn afresh rather than scaled, so outline and letter stay readable when
    // small.
    for (int side : {16, 32, 48, 64}) {
        QPixmap pm(side, side);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The centre lies up and to the left, which puts the highlight there and makes the disc
        // look round.
        QRadialGradient shade(side * 0.35, side * 0.3, side * 0.7);
        shade.setColorAt(0, QColor(0xFF, 0xF4, 0xC8));
        shade.setColorAt(1, QColor(0xD8, 0x30, 0x20));
        p.setBrush(shade);
        // The outline is 2 pixels wide at size 64; at 16 it would be 0.5 and is raised to 1. The
        // ellipse's inset of 1 keeps it inside the picture.
        p.setPen(QPen(QColor(0x70, 0x10, 0x08), std::max(1.0, side / 32.0)));
        p.drawEllipse(QRectF(1, 1, side - 2, side - 2));
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        // 0.28 on either side of 0.44 makes 1, so the white disc is centred.
        p.drawEllipse(QRectF(side * 0.28, side * 0.28, side * 0.44, side * 0.44));
        QFont f = p.font();
        f.setBold(true);
        // At size 16 the letter would be 5 pixels high and is raised to 6; at 64 it is 20.
        f.setPixelSize(std::max(6, int(side * 0.32)));
        p.setFont(f);
        p.setPen(QColor(0x70, 0x10, 0x08));
        p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QStringLiteral("D"));
        // Painting must end before the pixmap is handed to the icon, as the painter would
        // otherwise still be active on it.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}
