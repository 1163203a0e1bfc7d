#include "fuel_painting.h"

#include <QCoreApplication>

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

namespace diag {

namespace {

QPoint ToQt(const PlotPoint& p) { return {p.x, p.y}; }

}  // namespace

void PaintFuelDrawing(QPainter& painter, const FuelDrawing& drawing, const QColor& face)
{
    painter.setPen(QPen(Qt::black, 1));
    for (const PlotLine& line : drawing.axes) {
        painter.drawLine(ToQt(line.from), ToQt(line.to));
    }
    for (const PlotLine& line : drawing.grid) {
        painter.drawLine(ToQt(line.from), ToQt(line.to));
    }
    // Figures are written on the face's colour, as on a form's canvas, so
    // the last text (the title of the volume axis) also covers the lines
    // beneath it and is written after the curve.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(face);
    const QFontMetrics metrics = painter.fontMetrics();
    auto writeText = [&](const PlotText& text) {
        // The axis titles in the application's language; the figures are
        // not in the translations and stay as they are.
        const QString s = QCoreApplication::translate("FuelDrawing", text.text.c_str());
        painter.drawText(QPoint(text.at.x, text.at.y + metrics.ascent()), s);
    };
    const std::size_t textsBeforeCurve = drawing.texts.empty() ? 0 : drawing.texts.size() - 1;
    for (std::size_t i = 0; i < textsBeforeCurve; ++i) {
        writeText(drawing.texts[i]);
    }
    if (!drawing.curveLines.empty()) {
        // The lines as cut to the client area; round caps join them as a
        // polyline's round joins would.
        painter.setPen(QPen(QColor(255, 0, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const PlotLine& line : drawing.curveLines) {
            painter.drawLine(ToQt(line.from), ToQt(line.to));
        }
        painter.setPen(QPen(Qt::black, 1));
    }
    if (!drawing.texts.empty()) {
        writeText(drawing.texts.back());
    }
    painter.setBackgroundMode(Qt::TransparentMode);
}

}  // namespace diag
