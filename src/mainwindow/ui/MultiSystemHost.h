#pragma once

class TDataModule2;
class TForm1;

// The multi-system window and its dialogs: the Multi-System commands show the window, the Powerball items the
// pool dialog and "&Print On Sheet Options..." the paper print options; the pool is read when a game opens.
void HostMultiSystem(TForm1& form, TDataModule2& module);
