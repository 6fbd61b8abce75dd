#pragma once
#include "common/SystemFacts.h"

#include <QDialog>

class ElidedLabel;
class QLabel;
class QPushButton;
class QTimer;
class THvURLLabel;

// The maker's web site: the about box's link.
extern const char* const MakerWebSite;

// "About Dravik Ternis ®": the product, its version and legal notice, a blinking slogan, a link to the maker's
// web site and what the program knows of the computer it runs on.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(const SystemFacts& facts = CollectSystemFacts(), QWidget* parent = nullptr);

    QLabel* ProductName = nullptr;
    QLabel* VerLabel = nullptr;
    QLabel* Copyright = nullptr;
    THvURLLabel* urlbl = nullptr;
    QLabel* lblBlink = nullptr;
    ElidedLabel* ComputerNameLabel = nullptr;
    ElidedLabel* OS = nullptr;
    QLabel* PhysMem = nullptr;
    ElidedLabel* ProcessorLabel = nullptr;
    ElidedLabel* lblSys = nullptr;
    ElidedLabel* lblColorDepth = nullptr;
    QPushButton* OKButton = nullptr;
    QTimer* TimBlink = nullptr;

    // One beat of the slogan: black becomes aqua, any other colour black.
    void TimBlinkTimer();
    QColor sloganColour() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
};
