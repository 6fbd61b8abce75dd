#pragma once

class TDataModule2;
class TForm1;
class THitsAgainstCombDlg;

// Puts the hits-against-combinations sheet on the Performance page as its page 2, with the window's criteria
// dialog; the check commands lead to it and the winning-hits options item shows the dialog.
THitsAgainstCombDlg* HostHitsTab(TForm1& form, TDataModule2& module);
