#pragma once
#include <QObject>
#include <QString>

class TForm1;

// The Help menu: the help file, the two web pages the installation names, the print preview's own help and the
// about box. Created by the main window, which it wires itself into.
class HelpMenu : public QObject {
    Q_OBJECT
public:
    explicit HelpMenu(TForm1& form);

    // Tag 1 the help file, 2 the support page, 4 the user guide.
    void Contents1Click(int tag);
    void mnHelpAdvPreviewClick();
    void About1Click();
    // The web items are enabled while their address is set, the preview's help while its file is there.
    void updateItems();

    // The help file and the print preview's help, in the program folder.
    static QString HelpFileName() { return QStringLiteral("Dravik_Help.chm"); }
    static QString PreviewHelpFileName() { return QStringLiteral("PD_USER.HLP"); }
    // The installation's addresses: values of section "Settings", empty unless the installation sets them.
    static QString SupportPageSetting() { return QStringLiteral("TechSupportURL"); }
    static QString UserGuideSetting() { return QStringLiteral("UserGuideURL"); }

private:
    QString webPage(int tag) const;

    TForm1& form_;
};
