#pragma once

class TDataModule2;
class TForm1;
class THitsAgainstCombDlg;

// Puts the hits-against-combinations sheet on the Performance page as its page 2 and the winning-hits criteria
// dialog beside it (both live as long as the window): the sheet's menu stands in the menu bar while its page
// shows, its sub-mode item and the check commands lead to it, and it follows the game's life, the window's view
// options and its close. The criteria dialog becomes the program's `MatchesDlg`.
THitsAgainstCombDlg* HostHitsTab(TForm1& form, TDataModule2& module);
