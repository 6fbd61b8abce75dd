/*
 * Builds the modal about box once from a SystemFacts value, after which only the slogan changes.
 * The constructor makes the labels, arranges them in nested layouts and leaves the timer stopped.
 * showEvent starts the timer and done stops it, so the slogan beats only while the box is up. The
 * blink keeps no flag of its own: each beat reads the slogan's present colour from its palette and
 * writes the other one.
 */
#include "mainwindow/ui/AboutBox.h"

#include "common/ui/ElidedLabel.h"
#include "common/ui/URLLabel.h"
#include "common/ui/WindowRoutines.h"
#include "mainwindow/ui/CommandLook.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Under the domain reserved for examples, so that no real site is named.
const char* const MakerWebSite = "https://halvernsoft.example.com/";

namespace {
// Captions sit at the top left, so a caption stays level with the first line of a value that has
// several lines.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// The length of a system fact is not known beforehand, so its label shortens the text instead of
// forcing the box wider.
ElidedLabel* value(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new ElidedLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
}

TAboutBox::TAboutBox(const SystemFacts& facts, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Dravik Ternis ®"));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    ProductName = new QLabel(QStringLiteral("Dravik Ternis ® TM"), this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    QFont big = ProductName->font();
    // Scaled from the label's own font, so the name grows with the user's font setting: 10 points
    // become 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    ProductName->setFont(big);
    VerLabel = new QLabel(QStringLiteral("Version 4.05"), this);
    VerLabel->setObjectName(QStringLiteral("VerLabel"));
    Copyright = new QLabel(QStringLiteral("Copyright © 1998-2026 Halvern Soft. All rights reserved.\n"
                                          "Protected by copyright law and international treaties."),
                           this);
    Copyright->setObjectName(QStringLiteral("Copyright"));
    Copyright->setWordWrap(true);

    const QString site = QString::fromLatin1(MakerWebSite);
    urlbl = new THvURLLabel(this);
    urlbl->setObjectName(QStringLiteral("urlbl"));
    urlbl->setURL(site);
    // The tool tip shows the address itself, as the link's text does not contain it.
    urlbl->setToolTip(site);
    urlbl->setText(QStringLiteral("Visit Halvern Soft on the web for news and new draws"));

    lblBlink = new QLabel(QStringLiteral("The Next Generation Lottery Software"), this);
    lblBlink->setObjectName(QStringLiteral("lblBlink"));
    QFont slogan = lblBlink->font();
    slogan.setBold(true);
    slogan.setItalic(true);
    lblBlink->setFont(slogan);
    // The slogan starts from an explicit black, because the blink compares with exactly that
    // colour and a theme's text colour may differ.
    QPalette black = lblBlink->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lblBlink->setPalette(black);

    ComputerNameLabel = value("ComputerNameLabel", facts.computerName, this);
    OS = value("OS", facts.os, this);
    QString memory = facts.memory;
    // replace() changes the string it is called on, hence the local copy of the constant facts.
    // Each CR LF becomes one LF, to line up with the two-line caption beside it.
    PhysMem = new QLabel(memory.replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    PhysMem->setObjectName(QStringLiteral("PhysMem"));
    PhysMem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProcessorLabel = value("ProcessorLabel", facts.processor, this);
    lblSys = value("lblSys", facts.cpuSpeed, this);
    const int depth = ScreenColourDepth();
    // A depth of 32 shows as "32-Bit". Zero or less leaves the value empty while its caption
    // stays.
    lblColorDepth = value("lblColorDepth", depth > 0 ? QStringLiteral("%1-Bit").arg(depth) : QString(), this);

    auto* system = new QFormLayout;
    system->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);
    system->addRow(caption(QStringLiteral("Computer Name:"), this), ComputerNameLabel);
    system->addRow(caption(QStringLiteral("OS:"), this), OS);
    system->addRow(caption(QStringLiteral("Physical Memory:\nVirtual Memory: "), this), PhysMem);
    system->addRow(caption(QStringLiteral("Processor:"), this), ProcessorLabel);
    system->addRow(caption(QStringLiteral("CPU Speed: "), this), lblSys);
    system->addRow(caption(QStringLiteral("Color Depth: "), this), lblColorDepth);

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // The default button also answers the Enter key.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* names = new QVBoxLayout;
    names->addWidget(ProductName);
    names->addWidget(VerLabel);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(names, 1);
    auto* buttons = new QHBoxLayout;
    // Equal stretches on both sides keep the button in the middle.
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Copyright);
    layout->addWidget(urlbl);
    layout->addWidget(lblBlink, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addLayout(system);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // Long system names shorten rather than widen the box beyond a readable width.
    setMinimumWidth(420);

    TimBlink = new QTimer(this);
    TimBlink->setObjectName(QStringLiteral("TimBlink"));
    // A full change from black to cyan and back takes two beats, 1.5 seconds.
    TimBlink->setInterval(750);
    connect(TimBlink, &QTimer::timeout, this, &TAboutBox::TimBlinkTimer);
}

QColor TAboutBox::sloganColour() const { return lblBlink->palette().color(QPalette::WindowText); }

void TAboutBox::TimBlinkTimer()
{
    // The palette is copied, changed and set again, which keeps its other colours and makes the
    // label repaint.
    QPalette p = lblBlink->palette();
    p.setColor(QPalette::WindowText, sloganColour() == QColor(Qt::black) ? QColor(Qt::cyan) : QColor(Qt::black));
    lblBlink->setPalette(p);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Started on showing and not in the constructor, so a box that is built but not shown causes
    // no timer events.
    TimBlink->start();
}

void TAboutBox::done(int result)
{
    // Accepting, rejecting and closing the visible dialog all come through done(), so this one
    // stop covers them.
    TimBlink->stop();
    QDialog::done(result);
}
