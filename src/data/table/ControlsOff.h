#pragma once
#include "data/table/Table.h"

// Keeps a table's controls disabled for a scope, so that its grids do not repaint during bulk work, and enables
// them again however the scope ends.
class ControlsOff {
public:
    explicit ControlsOff(Table& t)
        : t_(t)
    {
        t_.DisableControls();
    }
    ~ControlsOff() { t_.EnableControls(); }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    Table& t_;
};
