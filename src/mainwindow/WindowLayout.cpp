/*
 * Computes positions and sizes for the main window's controls from a few measured sizes and the
 * game's data, without touching a control. Most values are design measures for a 640 by 480
 * window, scaled through ScaleToWidth and ScaleToHeight; others are fixed pixels or follow a
 * parent's size. A box lists left, top, width and height, and a side left unset has no computed
 * value. Several boxes build on the ones before them, so the order of the steps counts.
 */
#include "mainwindow/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double DesignWidth = 640.0;
constexpr double DesignHeight = 480.0;
// The draws grid below this width gets the fixed field widths.
constexpr int NarrowGridWidth = 360;
}

// Rounds to the nearest pixel, halves away from zero: 318 at a window width of 800 is 397.5 and
// becomes 398.
int ScaleToWidth(int windowWidth, double n) { return static_cast<int>(std::lround(windowWidth * n / DesignWidth)); }
int ScaleToHeight(int windowHeight, double n)
{
    return static_cast<int>(std::lround(windowHeight * n / DesignHeight));
}

WindowLayout ComputeWindowLayout(const WindowLayoutInput& in)
{
    WindowLayout out;
    auto& b = out.boxes;
    const int W = in.width;
    const int H = in.height;
    auto sw = [W](double n) { return ScaleToWidth(W, n); };
    auto sh = [H](double n) { return ScaleToHeight(H, n); };

    // Pie rotation bar and progress gauge lie on the analysis chart.
    b[FormControl::ScrollBar1] = {in.chart1Width - 17, 2, 16, in.chart1Height - 2};
    // Multiplied before the integer division, which would otherwise give 0: a chart 500 wide gets
    // a gauge of 100.
    b[FormControl::GaugeBar1] = {1, in.chart1Height - 19, in.chart1Width * 125 / 624, 16};

    const int chart2Width = sw(318);
    b[FormControl::Chart2].width = chart2Width;
    // Uses the new chart width computed above, while the height is the measured one.
    b[FormControl::ScrollBar2] = {chart2Width - 17, 2, 16, in.chart2Height - 2};

    b[FormControl::Edit1].width = static_cast<int>(std::lround(in.panel1Width * 160.0 / 306.0));
    b[FormControl::Edit2].width = static_cast<int>(std::lround(in.panel1Width * 285.0 / 306.0));
    b[FormControl::CombMemo].width = sw(144);

    out.statusPanel0Width = sw(134);
    out.statusPanel1Width = in.quickPickPageActive ? sw(175) : sw(90);

    b[FormControl::Panel6].width = sw(233);
    b[FormControl::Edit3].width = in.bonus > 0 ? sw(165) : sw(220);
    b[FormControl::SupLabel].left = sw(170);
    b[FormControl::Edit4].left = sw(185);

    // Draw fields under the draws grid.
    const bool narrow = in.dbGrid1Width < NarrowGridWidth;
    const int edit1Left = 106;
    const int edit1Width = narrow ? 71 : sw(72);
    b[FormControl::DBEdit1].left = edit1Left;
    b[FormControl::DBEdit1].width = edit1Width;
    // Narrow: 106 + 71 + 1 = 178. Otherwise the gap is 2, so 180 at a window width of 640.
    const int edit2Left = narrow ? 178 : edit1Left + edit1Width + 2;
    int edit2Width;
    if (in.dbEdit3Visible) {
        // At width 640 six numbers get 120; the cap of 195 takes effect from ten numbers on.
        edit2Width = std::min(sw(20.0 * in.numsDrawn), sw(195));
    } else {
        // Short draws get more room per number: at width 640 three numbers take 75 and four take
        // 80.
        const int k = in.numsDrawn > 3 ? 20 : 25;
        edit2Width = std::min(sw(double(k) * in.numsDrawn), sw(245));
    }
    b[FormControl::DBEdit2].left = edit2Left;
    b[FormControl::DBEdit2].width = edit2Width;
    const int bonusWidth = narrow ? 25 : sw(25);
    // Each field starts 2 pixels after the one before, so a wider draw field pushes both bonus
    // fields right.
    const int edit3Left = edit2Left + edit2Width + 2;
    b[FormControl::DBEdit3].left = edit3Left;
    b[FormControl::DBEdit3].width = bonusWidth;
    b[FormControl::DBEdit4].left = edit3Left + bonusWidth + 2;
    b[FormControl::DBEdit4].width = bonusWidth;
    // Without a loaded game the height stays unset here and takes the date field's height at the
    // end.
    if (in.gameLoaded)
        b[FormControl::DBEdit2].height = (in.numsDrawn >= 10 && W < 800) ? 32 : 21;

    // "3 and 4" page: the two lists and digit panels keep their tops.
    const int memoHeight = sh(220);
    b[FormControl::P3Memo].width = sw(110);
    b[FormControl::P3Memo].height = memoHeight;
    b[FormControl::P3P4Panel1] = {sw(118), std::nullopt, sw(110), memoHeight};
    b[FormControl::P4Memo] = {sw(510), std::nullopt, sw(110), memoHeight};
    b[FormControl::P3P4Panel2] = {sw(395), std::nullopt, sw(110), memoHeight};
    b[FormControl::P3StatusLabel] = {sw(2), sh(250), std::nullopt, std::nullopt};
    b[FormControl::P3Label] = {sw(2), sh(232), std::nullopt, std::nullopt};
    b[FormControl::P4Label] = {sw(512), sh(232), std::nullopt, std::nullopt};
    b[FormControl::P4StatusLabel] = {sw(512), sh(250), std::nullopt, std::nullopt};

    const int padLeft = sw(160);
    const int padTop = sh(272);
    const int padWidth = sw(300);
    const int padHeight = sh(25);
    b[FormControl::TenNumPanel1] = {padLeft, padTop, padWidth, padHeight};
    // Stacked upwards from the pad: the edit field ends 4 pixels above it, and the label 4 above
    // the field.
    const int editTop = padTop - in.edP34WheelGrpHeight - 4;
    b[FormControl::EdP34WheelGrp] = {padLeft, editTop, padWidth, std::nullopt};
    b[FormControl::TenNumLabel] = {sw(260), editTop - in.tenNumLabelHeight - 4, std::nullopt, std::nullopt};
    b[FormControl::WheelGrpLabel] = {sw(256), padTop + padHeight + 5, std::nullopt, std::nullopt};

    // Draws grid: its width follows its panel, and its font follows its width.
    out.gridFontSize = 8;
    if (in.gameLoaded) {
        const int gridWidth = in.panelMcDrawWidth - in.dbGrid1Left - 2;
        // A panel too small for the grid leaves its width unset and the font at 8.
        if (gridWidth > 0) {
            b[FormControl::DBGrid1].width = gridWidth;
            // A grid 600 wide gets size 12; at 400 or less it stays at 8.
            out.gridFontSize = std::max(8, static_cast<int>(std::lround(gridWidth * 8.0 / 400.0)));
        }
    }
    // The draw field matches the date field, unless a long draw needed two lines above.
    b[FormControl::DBEdit2].height = b[FormControl::DBEdit2].height.value_or(in.dbEdit1Height);
    return out;
}
