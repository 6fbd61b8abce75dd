/*
 * Builds the dialog for the trace server's address, port and host, and hands the typed texts to
 * ApplySocketConfig on OK. The constructor fills in defaults, which setValues replaces with the
 * caller's settings. The OK button and the Enter key both end in accept(), while Cancel closes
 * without applying anything.
 */
#include "console/ui/DlgClSok.h"

#include "common/platform/UserPrompt.h"
#include "console/ClnSocket.h"
#include "console/ConsoleCore.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Room in characters: a host name or an address, and a port number.
constexpr int kNameChars = 24;
// The highest port, 65535, has five digits, which leaves room for one more.
constexpr int kPortChars = 6;

// Gives a control its caption where it has one and puts it in its cell of the dialog's grid, which parents it.
void PlaceDialogControl(QGridLayout* grid, QWidget* control, const QString& caption, int row, int column)
{
    // The casts find which kind of control this is, since QWidget itself has no setText; any other
    // kind is placed without its caption.
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    else if (auto* button = qobject_cast<QPushButton*>(control))
        button->setText(caption);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(caption);
    grid->addWidget(control, row, column, Qt::AlignLeft | Qt::AlignVCenter);
}

// An edit box as wide as `chars` digits of its font, with its frame and margins.
void fitChars(QLineEdit* edit, int chars)
{
    // If an "x" is 7 pixels wide and the hint is 133, the rest is 133 - 119 = 14; 24 digits of 8
    // pixels then make a box of 192 + 14 = 206. This measures with the edit's current font, so a
    // later font change would need a new call.
    const QFontMetrics fm = edit->fontMetrics();
    // Its own width hint is that of 17 "x" and the rest.
    const int rest = edit->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
    edit->setFixedWidth(fm.horizontalAdvance(QString(chars, QLatin1Char('0'))) + rest);
}
}

TDlgClSok::TDlgClSok(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgClSok"));
    setWindowTitle(QStringLiteral("Socket Configuration"));

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Installed on the frame, so the labels and edits placed in this grid become children of
    // Bevel1 and are freed with it.
    auto* fields = new QGridLayout(Bevel1);

    lblAddress = new QLabel;
    PlaceDialogControl(fields, lblAddress, QStringLiteral("Address:"), 0, 0);
    edAddress = new QLineEdit;
    PlaceDialogControl(fields, edAddress, QString(), 0, 1);
    lblPort = new QLabel;
    PlaceDialogControl(fields, lblPort, QStringLiteral("Port:"), 1, 0);
    edPort = new QLineEdit;
    PlaceDialogControl(fields, edPort, QString::number(kDefaultTracePort), 1, 1);
    lblHost = new QLabel;
    PlaceDialogControl(fields, lblHost, QStringLiteral("Host:"), 2, 0);
    edHost = new QLineEdit;
    PlaceDialogControl(fields, edHost, QStringLiteral("127.0.0.1"), 2, 1);
    fitChars(edAddress, kNameChars);
    fitChars(edPort, kPortChars);
    fitChars(edHost, kNameChars);

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Bevel1);
    layout->addLayout(buttons);
    // A dialog border: the window is as big as its controls need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    edAddress->setObjectName(QStringLiteral("edAddress"));
    edPort->setObjectName(QStringLiteral("edPort"));
    edHost->setObjectName(QStringLiteral("edHost"));
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    connect(OKBtn, &QPushButton::clicked, this, &TDlgClSok::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlgClSok::setValues(const ConsoleSocketSettings& values)
{
    edAddress->setText(values.address);
    edPort->setText(QString::number(values.port));
    edHost->setText(values.host);
}

// Closes the dialog with the accepted result even when the values are refused: a port of 70000,
// for example, gives a beep and a console line with the reason, and the settings stay as they
// were. Without a socket the texts are not applied at all.
void TDlgClSok::accept()
{
    if (ConsoleSocketCreated()) {
        QString error;
        if (!ApplySocketConfig(edAddress->text(), edPort->text(), edHost->text(), &error)) {
            Beep();
            ConsoleAppendLine(QStringLiteral("DlgClSok.OKBtnClick ERROR: ") + error);
        }
    }
    QDialog::accept();
}

void TDlgClSok::keyPressEvent(QKeyEvent* event)
{
    // Handles Enter itself and returns, since the base class would also click the default button
    // and so run accept() a second time. Other keys go on to QDialog, where Escape rejects.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ConsoleAppendLine(QStringLiteral("On Key Down  = enter = OK"));
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
