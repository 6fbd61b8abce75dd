/*
 * Runs the Help menu's commands and decides which of them can be used. The constructor hooks the
 * handlers into the main form, and the item states are worked out again whenever the menu is about
 * to open. Three items share one click handler, which tells them apart by Tag: two lead to web
 * addresses from the settings, the third to the help file in the program folder. The addresses are
 * looked up at each use and not kept.
 */
#include "mainwindow/ui/HelpMenu.h"

#include "common/CommonRoutines.h"
#include "common/platform/AppFolder.h"
#include "common/platform/Launcher.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/SettingsSections.h"
#include "mainwindow/ui/AboutBox.h"
#include "mainwindow/ui/MainWindow.h"

#include <QDir>
#include <QMenu>

HelpMenu::HelpMenu(TForm1& form) : QObject(&form), form_(form)
{
    form.setCommandHandler({Cmd::Contents1, Cmd::mnTechSupp, Cmd::mnDownloadHelpFile1},
                           [this](QObject* s) { Contents1Click(Tag(s)); });
    form.setCommandHandler({Cmd::mnHelpAdvPreview}, [this](QObject*) { mnHelpAdvPreviewClick(); });
    form.setCommandHandler({Cmd::About1}, [this](QObject*) { About1Click(); });
    if (QMenu* help = form.menuOf(Cmd::Help1))
        connect(help, &QMenu::aboutToShow, this, &HelpMenu::updateItems);
    // aboutToShow has not fired yet, so the states are set once here for the time before the menu
    // is first opened.
    updateItems();
}

QString HelpMenu::webPage(int tag) const
{
    // A tag other than 2 is taken as the user guide; the callers pass 2 or 4. Trimming makes a
    // value of blanks count as not set.
    const QString name = tag == 2 ? SupportPageSetting() : UserGuideSetting();
    return RegSettings().ReadString(SettingsSection(), name, QString()).trimmed();
}

void HelpMenu::updateItems()
{
    form_.enableCommand(Cmd::mnTechSupp, !webPage(2).isEmpty());
    form_.enableCommand(Cmd::mnDownloadHelpFile1, !webPage(4).isEmpty());
    form_.enableCommand(Cmd::mnHelpAdvPreview, DataFileExists(AppFolder() + PreviewHelpFileName()));
}

void HelpMenu::Contents1Click(int tag)
{
    if (tag == 2 || tag == 4) {
        ShellOpenDocument(webPage(tag));
        return;
    }
    const QString file = AppFolder() + HelpFileName();
    if (!DataFileExists(file)) {
        const QString q = QStringLiteral("\"");
        Prompt().message(MsgKind::Confirmation, QStringLiteral("Error Message"),
                         QStringLiteral("Help file ") + q + HelpFileName() + q +
                             QStringLiteral(" not found !\r\nCheck to see that the file exists on your hard disk.\r\n"
                                            "If it does, move it to the  ") +
                             q + QDir::toNativeSeparators(AppFolder()) + q + QStringLiteral("  folder, ") +
                             QStringLiteral("otherwise you need to reinstall it."));
        return;
    }
    const QString path = ResolveDataPath(file);
    if (!TheLauncher().openDocument(path))
        ShowMessage(QStringLiteral("Could not open file \r") + QDir::toNativeSeparators(path));
}

void HelpMenu::mnHelpAdvPreviewClick()
{
    const QString file = AppFolder() + PreviewHelpFileName();
    // Tested again because the file can disappear after the menu item was enabled.
    if (DataFileExists(file))
        TheLauncher().openDocument(ResolveDataPath(file));
}

void HelpMenu::About1Click()
{
    TAboutBox box(CollectSystemFacts(), &form_);
    box.exec();
}
