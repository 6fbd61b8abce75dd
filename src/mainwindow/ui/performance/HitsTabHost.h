#pragma once
#include "wheels/ui/HitsAgainstCombDlg.h"

#include <functional>

class TDataModule2;
class TForm1;

// Puts the hits-against-combinations sheet on the Performance page as its page 2, with the window's criteria
// dialog; the check commands lead to it and the winning-hits options item shows the dialog.
// `abbreviatedSystem`: the numbers of the abbreviated tab, the hits tab's "Abbreviated" source.
THitsAgainstCombDlg* HostHitsTab(TForm1& form, TDataModule2& module,
                                 std::function<SystemNumbers()> abbreviatedSystem = {});
