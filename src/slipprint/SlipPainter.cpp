/*
 * Paints a finished plan in list order; every place in it is already a device pixel, so nothing is
 * scaled here. RenderSlipPlan prepares a white image of the wanted resolution and sends the plan
 * through PaintSlipPlan onto it.
 */
#include "slipprint/SlipPainter.h"

#include <QFontMetrics>
#include <QPainter>

void PaintSlipPlan(QPainter& painter, const SlipPlan& plan)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const SlipMark& m : plan.marks) {
        switch (m.kind) {
        case SlipMark::Kind::Block:
            painter.fillRect(m.box, Qt::black);
            break;
        case SlipMark::Kind::Cross:
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawPolygon(m.outline, Qt::WindingFill);
            break;
        case SlipMark::Kind::Text: {
            painter.save();
            painter.setFont(QFont());
            painter.setPen(Qt::blue);
            painter.setBrush(Qt::NoBrush);
            const QFontMetrics fm(painter.font(), painter.device());
            // drawText takes the baseline, so the ascent is added to bring the text's top to the
            // mark.
            painter.drawText(m.box.topLeft() + QPoint(0, fm.ascent()), m.text);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

QImage RenderSlipPlan(const SlipPlan& plan, const QSize& pixels, const DeviceResolution& res)
{
    QImage image(pixels, QImage::Format_RGB32);
    // Qt wants dots per metre: 300 dpi gives 11811. Text sized in points takes its pixel height
    // from this.
    image.setDotsPerMeterX(qRound(res.DpiX / 0.0254));
    image.setDotsPerMeterY(qRound(res.DpiY / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintSlipPlan(painter, plan);
    return image;
}
