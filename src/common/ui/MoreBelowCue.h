#pragma once

class QLabel;
class QScrollArea;

// A line at the foot of a scroll area, "More options below", shown while part of its sheet lies below the
// visible part; it goes once the sheet is scrolled to its end or fits. A click on it scrolls down.
QLabel* AddMoreBelowCue(QScrollArea* area);
