#pragma once
#include <QObject>

class TForm1;
class TOKPrintChoiceDlgFrm;

// The Options menu's continuous ticket feeding and its preferences (the quick configuration dialog). Created by
// the main window, which it wires itself into.
class OptionsMenu : public QObject {
    Q_OBJECT
public:
    explicit OptionsMenu(TForm1& form);

    // The item flipped as it was triggered: the per-slip question's box follows.
    void MnContTickFeedClick();
    // The quick configuration dialog; after OK the view options that no longer match the window are applied.
    void mnPreferencesClick();

private:
    void applyChangedViewOptions();

    TForm1& form_;
};

// Continuous feeding and the per-slip question's "Continuous Feed - Do not ask again!" follow each other.
void LinkContinuousFeed(TForm1& form, TOKPrintChoiceDlgFrm& choice);
