#include "console/ui/DlgClSok.h"

#include "common/platform/UserPrompt.h"
#include "console/ClnSocket.h"
#include "console/ConsoleCore.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kEditHeight = 21;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

// Parents a control to the dialog, gives it its caption where it has one and puts it in place;
// a width or height of 0 keeps the control's natural size.
void PlaceDialogControl(QDialog* dialog, QWidget* control, const QString& caption, int width, int height, int left,
                        int top)
{
    control->setParent(dialog);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    else if (auto* button = qobject_cast<QPushButton*>(control))
        button->setText(caption);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(caption);
    const QSize natural = control->sizeHint();
    control->setGeometry(left, top, width > 0 ? width : natural.width(), height > 0 ? height : natural.height());
}
}

TDlgClSok::TDlgClSok(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgClSok"));
    setWindowTitle(QStringLiteral("Socket Configuration"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(321, 167);

    Bevel1 = new QFrame;
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    PlaceDialogControl(this, Bevel1, QString(), 297, 89, 8, 8);

    lblAddress = new QLabel;
    PlaceDialogControl(this, lblAddress, QStringLiteral("Address:"), 0, 0, 18, 24);
    edAddress = new QLineEdit;
    PlaceDialogControl(this, edAddress, QString(), 145, kEditHeight, 72, 16);
    lblPort = new QLabel;
    PlaceDialogControl(this, lblPort, QStringLiteral("Port:"), 0, 0, 18, 48);
    edPort = new QLineEdit;
    PlaceDialogControl(this, edPort, QString::number(kDefaultTracePort), 49, kEditHeight, 72, 40);
    lblHost = new QLabel;
    PlaceDialogControl(this, lblHost, QStringLiteral("Host:"), 0, 0, 18, 72);
    edHost = new QLineEdit;
    PlaceDialogControl(this, edHost, QStringLiteral("127.0.0.1"), 145, kEditHeight, 72, 64);

    OKBtn = new QPushButton;
    PlaceDialogControl(this, OKBtn, QStringLiteral("&OK"), kButtonWidth, kButtonHeight, 71, 108);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton;
    PlaceDialogControl(this, CancelBtn, QStringLiteral("&Cancel"), kButtonWidth, kButtonHeight, 151, 108);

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
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ConsoleAppendLine(QStringLiteral("On Key Down  = enter = OK"));
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
