#pragma once
#include "mainwindow/FormControls.h"

#include <QMap>
#include <QString>
#include <optional>

// The main window lays its controls out from a 640 x 480 design: a size or place written "n" in the design
// becomes W x n / 640 (H x n / 480), computed in floating point and rounded.
int ScaleToWidth(int windowWidth, double n);
int ScaleToHeight(int windowHeight, double n);

// What the layout reads from the window as it stands before the resize.
struct WindowLayoutInput {
    int width = 0;    // outer width of the main window
    int height = 0;   // outer height
    int chart1Width = 0;
    int chart1Height = 0;
    int chart2Height = 0;
    int panel1Width = 0;
    int dbGrid1Width = 0;
    int dbGrid1Left = 0;
    int panelMcDrawWidth = 0;
    int dbEdit1Height = 21;
    int edP34WheelGrpHeight = 21;
    int tenNumLabelHeight = 13;
    bool quickPickPageActive = false;
    bool gameLoaded = false;
    int numsDrawn = 0;
    int bonus = 0;
    bool dbEdit3Visible = false;
};

// A control's new place and size; an empty part stays as it is.
struct LayoutBox {
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
    bool operator==(const LayoutBox&) const = default;
};

struct WindowLayout {
    QMap<FormControl, LayoutBox> boxes;
    int statusPanel0Width = 0;
    int statusPanel1Width = 0;
    int gridFontSize = 8;             // draws grid and the draw fields under it
};

// The rules of the main window's resize, in their order.
WindowLayout ComputeWindowLayout(const WindowLayoutInput& in);
