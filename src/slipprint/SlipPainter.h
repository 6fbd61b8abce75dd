#pragma once
#include "slipprint/SlipPlan.h"

#include <QImage>

class QPainter;

// Paints a slip's marks in device pixels: boxes and X outlines solid black without an outline, texts in blue
// with the device's default font, their top-left corner at the mark's place.
void PaintSlipPlan(QPainter& painter, const SlipPlan& plan);

// A white page of the given size in pixels (dpi as given) with the plan painted on it.
QImage RenderSlipPlan(const SlipPlan& plan, const QSize& pixels, const DeviceResolution& res);
