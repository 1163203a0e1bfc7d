// Draws the pictures the program ships with: the front panel of the Hexor
// tripmeter shown in the main window (434 x 110 JPEG) and the program icon
// (PNG, one file per size). Everything is painted from primitives, so the
// pictures are reproducible and belong to the project.
//
//   hexor-picture <output-folder>
//
// writes <output-folder>/hexor.jpg, hexor-diagnosis-48.png and
// hexor-diagnosis-128.png. The outputs are committed beside this tool.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <numbers>
#include <random>

namespace {

constexpr int kPanelWidth = 434;
constexpr int kPanelHeight = 110;

// Segments a..g of a seven-segment digit, as bit masks per digit 0-9.
constexpr std::array<unsigned, 10> kSegments = {
    0b0111111,
    0b0000110,
    0b1011011,
    0b1001111,
    0b1100110,
    0b1101101,
    0b1111101,
    0b0000111,
    0b1111111,
    0b1101111,
};

// The cell shows a dash (segment g only) instead of a digit.
constexpr int kDash = -2;

// One digit cell of the liquid crystal display: w x h with a slight slant,
// as the glass digits of vehicle instruments are.
void DrawSevenSegmentDigit(QPainter& p, QPointF topLeft, qreal w, qreal h,
                           int digit, const QColor& on, const QColor& off)
{
    const qreal t = w * 0.18;  // segment thickness
    const qreal slant = w * 0.12;
    auto point = [&](qreal x, qreal y) {
        // Lean the digit to the right: the higher, the further right.
        return QPointF(topLeft.x() + x + slant * (1.0 - y / h), topLeft.y() + y);
    };
    auto horizontal = [&](qreal y) {
        QPainterPath path;
        path.moveTo(point(t * 0.6, y));
        path.lineTo(point(t, y - t / 2));
        path.lineTo(point(w - t, y - t / 2));
        path.lineTo(point(w - t * 0.6, y));
        path.lineTo(point(w - t, y + t / 2));
        path.lineTo(point(t, y + t / 2));
        path.closeSubpath();
        return path;
    };
    auto vertical = [&](qreal x, qreal y0, qreal y1) {
        QPainterPath path;
        path.moveTo(point(x, y0 + t * 0.6));
        path.lineTo(point(x + t / 2, y0 + t));
        path.lineTo(point(x + t / 2, y1 - t));
        path.lineTo(point(x, y1 - t * 0.6));
        path.lineTo(point(x - t / 2, y1 - t));
        path.lineTo(point(x - t / 2, y0 + t));
        path.closeSubpath();
        return path;
    };
    const qreal mid = h / 2;
    const std::array<QPainterPath, 7> paths = {
        horizontal(t / 2),            // a
        vertical(w - t / 2, 0, mid),  // b
        vertical(w - t / 2, mid, h),  // c
        horizontal(h - t / 2),        // d
        vertical(t / 2, mid, h),      // e
        vertical(t / 2, 0, mid),      // f
        horizontal(mid),              // g
    };
    const unsigned mask = digit == kDash ? 0b1000000U : digit >= 0 ? kSegments.at(static_cast<std::size_t>(digit))
                                                                   : 0U;
    p.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        p.setBrush((mask >> i) & 1U ? on : off);
        p.drawPath(paths.at(i));
    }
}

void DrawScrew(QPainter& p, QPointF centre, qreal radius)
{
    QRadialGradient head(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    head.setColorAt(0, QColor(200, 200, 205));
    head.setColorAt(1, QColor(70, 70, 78));
    p.setPen(QPen(QColor(30, 30, 34), 0.8));
    p.setBrush(head);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(40, 40, 44), 1.2));
    p.drawLine(centre + QPointF(-radius * 0.6, radius * 0.25),
               centre + QPointF(radius * 0.6, -radius * 0.25));
}

void DrawKey(QPainter& p, QPointF centre, qreal radius, const QString& label)
{
    // Shadow, rubber key, highlight.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(centre + QPointF(1.5, 2.0), radius, radius);
    QRadialGradient rubber(centre - QPointF(radius / 2.5, radius / 2.5), radius * 1.6);
    rubber.setColorAt(0, QColor(120, 122, 130));
    rubber.setColorAt(0.6, QColor(58, 60, 66));
    rubber.setColorAt(1, QColor(28, 29, 33));
    p.setBrush(rubber);
    p.setPen(QPen(QColor(15, 15, 18), 1));
    p.drawEllipse(centre, radius, radius);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(225, 225, 230));
    p.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
               Qt::AlignCenter, label);
}

void DrawCaption(QPainter& p, QRectF box, const QString& text, int pixelSize,
                 const QColor& colour, bool bold = false,
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, align, text);
}

// A colour stop of a gradient: position 0..1 and colour.
struct Stop {
    qreal at;
    QColor colour;
};

QLinearGradient Linear(QPointF from, QPointF to, std::initializer_list<Stop> stops)
{
    QLinearGradient gradient(from, to);
    for (const Stop& s : stops) gradient.setColorAt(s.at, s.colour);
    return gradient;
}

// The parts of the panel are painted in this order, each on top of the last
// and each starting from the pen and brush the previous part left behind.

// Housing: a dark moulded body with a soft top light, and the faceplate
// slightly inset in it.
void DrawHousing(QPainter& p)
{
    const QRectF body(4, 4, kPanelWidth - 8, kPanelHeight - 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawRoundedRect(body.translated(2, 3), 12, 12);
    p.setBrush(Linear(body.topLeft(), body.bottomLeft(),
                      {{0, QColor(74, 76, 82)}, {0.15, QColor(52, 54, 59)}, {1, QColor(26, 27, 30)}}));
    p.setPen(QPen(QColor(12, 12, 14), 1.5));
    p.drawRoundedRect(body, 12, 12);

    const QRectF face = body.adjusted(8, 8, -8, -8);
    p.setBrush(Linear(face.topLeft(), face.bottomLeft(),
                      {{0, QColor(44, 46, 51)}, {1, QColor(33, 34, 38)}}));
    p.setPen(QPen(QColor(90, 92, 98), 1));
    p.drawRoundedRect(face, 7, 7);
}

void DrawCornerScrews(QPainter& p)
{
    for (const QPointF c : {QPointF(12, 12), QPointF(kPanelWidth - 12, 12),
                            QPointF(12, kPanelHeight - 12),
                            QPointF(kPanelWidth - 12, kPanelHeight - 12)}) {
        DrawScrew(p, c, 3.5);
    }
}

// Name plate on the left, with the status lamp below it.
void DrawNamePlate(QPainter& p)
{
    DrawCaption(p, QRectF(22, 20, 90, 26), QStringLiteral("HEXOR"), 21,
                QColor(236, 236, 240), true);
    p.setPen(QPen(QColor(214, 92, 28), 2));
    p.drawLine(QPointF(23, 49), QPointF(104, 49));
    DrawCaption(p, QRectF(22, 52, 90, 12), QStringLiteral("TRIPMETER"), 9,
                QColor(170, 172, 180));
    DrawCaption(p, QRectF(22, 66, 90, 12), QStringLiteral("DIST \u00b7 SPEED \u00b7 TIME"), 7,
                QColor(140, 142, 150));
    QRadialGradient lamp(QPointF(27, 87), 6);
    lamp.setColorAt(0, QColor(170, 255, 150));
    lamp.setColorAt(1, QColor(30, 120, 40));
    p.setPen(QPen(QColor(10, 10, 10), 1));
    p.setBrush(lamp);
    p.drawEllipse(QPointF(27, 87), 4, 4);
    DrawCaption(p, QRectF(35, 81, 70, 12), QStringLiteral("PWR"), 8, QColor(150, 152, 160));
}

// Display window: a recessed glass with a back-lit liquid crystal. Returns
// the liquid crystal's rectangle.
QRectF DrawDisplayWindow(QPainter& p, const QRectF& glass)
{
    p.setPen(QPen(QColor(8, 8, 10), 2));
    p.setBrush(QColor(14, 14, 16));
    p.drawRoundedRect(glass, 4, 4);
    const QRectF lcd = glass.adjusted(5, 5, -5, -5);
    p.setPen(Qt::NoPen);
    p.setBrush(Linear(lcd.topLeft(), lcd.bottomRight(),
                      {{0, QColor(178, 196, 128)}, {1, QColor(140, 162, 96)}}));
    p.drawRoundedRect(lcd, 2, 2);
    return lcd;
}

// The segment colours of the liquid crystal.
struct Segments {
    QColor on;
    QColor off;
};

// Odometer line: dashes only. The picture stands for the instrument, not
// for a reading of it: a figure there would be taken for the instrument's
// distance (and would not follow its units).
void DrawOdometer(QPainter& p, const QRectF& lcd, const Segments& seg)
{
    qreal x = lcd.left() + 12;
    for (int i = 0; i < 5; ++i) {
        if (i == 4) x += 3;
        DrawSevenSegmentDigit(p, QPointF(x, lcd.top() + 6), 20, 34, kDash, seg.on, seg.off);
        x += 27;
    }
}

// Clock line: --:--, small; no time of day that could be taken for the
// instrument's clock.
void DrawClock(QPainter& p, const QRectF& lcd, const Segments& seg)
{
    qreal x = lcd.left() + 14;
    for (int i = 0; i < 4; ++i) {
        if (i == 2) {
            p.setBrush(seg.on);
            p.drawEllipse(QPointF(x + 1, lcd.top() + 50), 1.3, 1.3);
            p.drawEllipse(QPointF(x + 1, lcd.top() + 57), 1.3, 1.3);
            x += 6;
        }
        DrawSevenSegmentDigit(p, QPointF(x, lcd.top() + 46), 9, 15, kDash, seg.on, seg.off);
        x += 13;
    }
}

// Fuel bar on the clock line: five of eight blocks lit.
void DrawFuelBar(QPainter& p, const QRectF& lcd, const Segments& seg)
{
    DrawCaption(p, QRectF(lcd.left() + 86, lcd.top() + 47, 26, 12), QStringLiteral("FUEL"), 8,
                seg.on, true);
    for (int i = 0; i < 8; ++i) {
        p.setBrush(i < 5 ? seg.on : seg.off);
        p.drawRect(QRectF(lcd.left() + 114 + i * 8, lcd.top() + 48, 6, 11));
    }
}

void DrawGlassReflection(QPainter& p, const QRectF& glass, const QRectF& lcd)
{
    p.setBrush(Linear(glass.topLeft(), glass.bottomLeft(),
                      {{0, QColor(255, 255, 255, 60)},
                       {0.45, QColor(255, 255, 255, 8)},
                       {0.46, QColor(255, 255, 255, 0)}}));
    p.drawRoundedRect(lcd, 2, 2);
}

// Keys on the right, in two rows, with their caption below.
void DrawKeys(QPainter& p)
{
    const std::array<QString, 4> keys = {QStringLiteral("B1"), QStringLiteral("B2"),
                                         QStringLiteral("B3"), QStringLiteral("B4")};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const qreal cx = 346 + static_cast<qreal>(i % 2) * 44;
        const qreal cy = 36 + static_cast<qreal>(i / 2) * 38;
        DrawKey(p, QPointF(cx, cy), 13, keys.at(i));
    }
    DrawCaption(p, QRectF(326, 90, 90, 10), QStringLiteral("RESET \u2022 MODE"), 7,
                QColor(140, 142, 150), false, Qt::AlignCenter);
}

// A little grain, so the panel reads as a photograph rather than a diagram.
// The fixed seed keeps the picture reproducible.
void AddGrain(QImage& image)
{
    std::minstd_rand grain(20070115U);
    std::uniform_int_distribution<int> delta(-5, 5);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int xi = 0; xi < image.width(); ++xi) {
            const int d = delta(grain);
            const QRgb c = line[xi];
            line[xi] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                            std::clamp(qBlue(c) + d, 0, 255));
        }
    }
}

QImage DrawFrontPanel()
{
    QImage image(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
    image.fill(QColor(176, 180, 172));  // the dashboard behind the instrument
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        DrawHousing(p);
        DrawCornerScrews(p);
        DrawNamePlate(p);
        const QRectF glass(118, 18, 196, 74);
        const QRectF lcd = DrawDisplayWindow(p, glass);
        const Segments seg{QColor(28, 36, 22), QColor(160, 178, 114)};
        DrawOdometer(p, lcd, seg);
        DrawClock(p, lcd, seg);
        DrawFuelBar(p, lcd, seg);
        DrawGlassReflection(p, glass, lcd);
        DrawKeys(p);
    }  // the painter ends here, before the pixels are changed directly
    AddGrain(image);
    return image;
}

// The icon: a dark rounded tile with a dial, its needle and an orange arc,
// drawn on a 128-unit canvas and scaled to the requested size.
QImage DrawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 128.0, size / 128.0);

    QLinearGradient tile(0, 0, 0, 128);
    tile.setColorAt(0, QColor(70, 74, 82));
    tile.setColorAt(1, QColor(28, 29, 33));
    p.setPen(QPen(QColor(12, 12, 14), 2));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);

    const QPointF centre(64, 70);
    const qreal radius = 44;
    // Dial face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 198, 128));
    p.drawEllipse(centre, radius, radius);
    // Scale arc from 225 deg to -45 deg, with ticks.
    p.setPen(QPen(QColor(214, 92, 28), 7, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(centre.x() - radius + 8, centre.y() - radius + 8, 2 * radius - 16,
                     2 * radius - 16),
              -45 * 16, 270 * 16);
    p.setPen(QPen(QColor(28, 36, 22), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i <= 6; ++i) {
        const double a = (225.0 - 45.0 * i) * std::numbers::pi / 180.0;
        const QPointF dir(std::cos(a), -std::sin(a));
        p.drawLine(centre + dir * (radius - 20), centre + dir * (radius - 12));
    }
    // Needle towards two thirds of the scale.
    const double needle = (225.0 - 180.0) * std::numbers::pi / 180.0;
    p.setPen(QPen(QColor(200, 20, 20), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(std::cos(needle), -std::sin(needle)) * (radius - 14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 29, 33));
    p.drawEllipse(centre, 6, 6);
    // Initial on the lower part of the dial.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(28, 36, 22));
    p.drawText(QRectF(centre.x() - 20, centre.y() + 10, 40, 28), Qt::AlignCenter,
               QStringLiteral("H"));
    return image;
}

bool Save(const QImage& image, const QString& path, const char* format, int quality)
{
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "hexor-picture: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Painting text needs a GUI application, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: hexor-picture <output-folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "hexor-picture: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = Save(DrawFrontPanel(), out.filePath(QStringLiteral("hexor.jpg")), "JPEG", 92);
    for (const int size : {48, 128}) {
        ok = Save(DrawIcon(size), out.filePath(QStringLiteral("hexor-diagnosis-%1.png").arg(size)),
                  "PNG", -1) &&
             ok;
    }
    return ok ? 0 : 1;
}
