#include "certificate_painter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <vector>

#include "fuel_painting.h"
#include "fuel_plot.h"

namespace diag {

namespace {

constexpr double kMarginMm = 14;
constexpr double kGap = 12;  // points between blocks and columns
// The fuel drawing is made for the fuel window's size and font, and scaled
// to the page, so that it is the drawing the window shows.
constexpr int kFuelWidth = 541;
constexpr int kFuelHeight = 287;
constexpr int kFuelFontHeight = 13;
constexpr double kRow = 10;  // a table row
constexpr double kSignatures = 40;
constexpr double kSmallestCurve = 110;
constexpr double kQrSide = 62;  // the checking address's QR code, quiet zone included

const QColor kInk(20, 20, 20);
const QColor kQuiet(90, 90, 90);
const QColor kAlert(170, 0, 0);
const QColor kChangedFill(255, 236, 160);
const QColor kHeadingFill(230, 230, 230);

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The painter and the place reached on the page, in points.
class Page {
public:
    Page(QPainter& painter, QPagedPaintDevice& device, const Certificate& c, std::vector<QString>* cut)
        : cut_(cut), painter_(painter), device_(device), certificate_(c),
          unit_(device.logicalDpiY() / 72.0), width_(device.width() / unit_), height_(device.height() / unit_)
    {
        // One unit of the painter is a point from here on.
        painter_.scale(unit_, unit_);
    }

    QPainter& painter() { return painter_; }
    double width() const { return width_; }
    // Notes a text drawn cut at the edge of its cell.
    void NoteCut(const QString& text)
    {
        if (cut_ != nullptr) cut_->push_back(text);
    }
    // The width of `text` in `font`, in points.
    double TextWidth(const QFont& font, const QString& text)
    {
        painter_.setFont(font);
        return painter_.boundingRect(QRectF(0, 0, 10000, 100), Qt::AlignLeft | Qt::TextSingleLine, text).width();
    }

private:
    std::vector<QString>* cut_;

public:
    double y = 0;
    int pages = 1;

    // A new page when `height` does not fit below y (a block is never
    // split; the last page takes what is left).
    // The height left on this page below y.
    double Left() const { return Bottom() - y; }

    void Room(double height)
    {
        // At y == 0 a new page would give no more room, so a block taller than a page is drawn
        // here and leaves no blank page before it. Callers must read y again after this call, as
        // it may have gone back to 0.
        if (y + height <= Bottom() || y == 0) return;
        // The footer belongs to the page being left and carries its number, so it comes before
        // newPage() and before the count goes up.
        Footer();
        device_.newPage();
        ++pages;
        y = 0;
    }

    void Footer()
    {
        const QFont font = Font(7.5);
        painter_.setFont(font);
        painter_.setPen(kQuiet);
        const QRectF line(0, height_ - 10, width_, 10);
        painter_.drawText(line, Qt::AlignLeft | Qt::AlignBottom, Q(certificate_.title + ", " + certificate_.entry));
        painter_.drawText(line, Qt::AlignRight | Qt::AlignBottom, QCoreApplication::translate("Certificate", "Page %1").arg(pages));
    }

    // For 9 points at 600 dpi the size asked for is 9 * 72 / 600 = 1.08, which comes to 9 device
    // pixels; the painter's scale of 8.33 then makes them 9 points on paper. Passing 9 unchanged
    // would apply the resolution twice.
    QFont Font(double points, bool bold = false) const
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        // The painter counts in points: a font of `points` device pixels is
        // that size on paper. Unhinted, as glyphs are scaled after layout.
        font.setPointSizeF(points * 72.0 / device_.logicalDpiY());
        font.setHintingPreference(QFont::PreferNoHinting);
        // Without ligatures, so that the PDF's text reads "fi" as two
        // letters and can be searched and copied as written.
        font.setStyleStrategy(QFont::PreferNoShaping);
        font.setBold(bold);
        return font;
    }

    // Height of the text wrapped to `width`.
    double Measure(const QFont& font, double width, const QString& text)
    {
        // boundingRect() measures with the painter's current font, so the font is set first, and
        // it stays set afterwards. The 10000 only leaves the height open; the width is what breaks
        // the lines.
        painter_.setFont(font);
        return painter_.boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, text).height();
    }

    // The width of the widest word of `text`: a label cannot wrap within it.
    double WidestWord(const QFont& font, const QString& text)
    {
        painter_.setFont(font);
        double widest = 0;
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            widest = std::max(widest, painter_.boundingRect(QRectF(0, 0, 10000, 100), Qt::AlignLeft, word).width());
        }
        return widest;
    }

    // Returns the height the text took, not the height of the box. Callers add it to their
    // position, so that a text that wraps pushes down what follows.
    double Write(const QFont& font, const QRectF& box, const QString& text, const QColor& colour = kInk,
                 int flags = Qt::AlignLeft | Qt::AlignTop)
    {
        painter_.setFont(font);
        painter_.setPen(colour);
        QRectF used;
        painter_.drawText(box, flags | Qt::TextWordWrap, text, &used);
        return used.height();
    }

    void Rule(double x, double yAt, double width, double thickness = 0.6, const QColor& colour = kQuiet)
    {
        painter_.setPen(QPen(colour, thickness));
        painter_.drawLine(QPointF(x, yAt), QPointF(x + width, yAt));
    }

private:
    // The footer's strip is the lowest 10 points, so 8 points stay clear above it.
    double Bottom() const { return height_ - 18; }  // above the footer

    QPainter& painter_;
    QPagedPaintDevice& device_;
    const Certificate& certificate_;
    double unit_;
    double width_;
    double height_;
};

}  // namespace

namespace {

// Opens the first page, so it sets page.y instead of adding to it and asks for no room. The
// workshop's lines have the left 65 % of the width and the entry the right 35 %, and only the left
// side moves y down.
void PaintHeader(Page& page, const Certificate& c)
{
    double y = 0;
    for (std::size_t k = 0; k < c.workshop.size(); ++k) {
        const QFont font = page.Font(k == 0 ? 12 : 9, k == 0);
        y += page.Write(font, QRectF(0, y, page.width() * 0.65, 100), Q(c.workshop[k]), k == 0 ? kInk : kQuiet);
    }
    page.Write(page.Font(9), QRectF(page.width() * 0.65, 0, page.width() * 0.35, 40), Q(c.entry), kQuiet,
               Qt::AlignRight | Qt::AlignTop);
    y += 10;
    page.Rule(0, y, page.width(), 1.2, kInk);
    y += 8;
    y += page.Write(page.Font(18, true), QRectF(0, y, page.width(), 40), Q(c.title));
    page.y = y + 6;
}

void PaintAlert(Page& page, const Certificate& c)
{
    if (c.alert.empty()) return;
    const QFont font = page.Font(10.5, true);
    // The text stands 8 points in from each side (16 together) and 6 from top and bottom (the 12
    // added below). It has to be measured at this inner width, as the full width could give one
    // line too few and a frame too low.
    const double inner = page.width() - 16;
    const double height = page.Measure(font, inner, Q(c.alert)) + 12;
    page.Room(height);
    page.painter().setPen(QPen(kAlert, 1.5));
    page.painter().setBrush(QColor(255, 235, 235));
    page.painter().drawRect(QRectF(0, page.y, page.width(), height));
    // The painter keeps its brush between blocks. Left set, it would fill the frame of the notice
    // and, worse, the frame PaintFuelCurve() draws over the finished curve.
    page.painter().setBrush(Qt::NoBrush);
    page.Write(font, QRectF(8, page.y + 6, inner, height), Q(c.alert), kAlert);
    page.y += height + kGap;
}

// The notice of a verified setup: framed as the alert is, in ink.
void PaintNotice(Page& page, const Certificate& c)
{
    if (c.notice.empty()) return;
    const QFont font = page.Font(10.5, true);
    const double inner = page.width() - 16;
    const double height = page.Measure(font, inner, Q(c.notice)) + 12;
    page.Room(height);
    page.painter().setPen(QPen(kInk, 1.2));
    page.painter().drawRect(QRectF(0, page.y, page.width(), height));
    page.Write(font, QRectF(8, page.y + 6, inner, height), Q(c.notice), kInk);
    page.y += height + kGap;
}

// A heading in the language of the application's translations.
std::string CertificateText(const char* english)
{
    return QCoreApplication::translate(kCertificateContext, english).toStdString();
}

// The height returned is the same whether or not it paints, so a caller can measure with paint
// false and draw later at the place it worked out. The 5 points hold the rule and the space below
// it.
double PaintHeading(Page& page, double x, double y, double width, const std::string& title, bool paint)
{
    const QFont font = page.Font(11, true);
    const double height = page.Measure(font, width, Q(title));
    if (paint) {
        page.Write(font, QRectF(x, y, width, height), Q(title));
        page.Rule(x, y + height + 1.5, width);
    }
    return height + 5;
}

// A section of labelled fields in a column; its height.
double PaintFields(Page& page, const CertificateSection& s, double x, double top, double width, bool paint)
{
    double y = top + PaintHeading(page, x, top, width, s.title, paint);
    const QFont label = page.Font(8.5, true);
    // A little more than a third of the column, or as much as the longest
    // word of a label needs (a German compound), up to half of it.
    double longestWord = 0;
    for (const CertificateField& f : s.fields) longestWord = std::max(longestWord, page.WidestWord(label, Q(f.label)));
    // On A4 a column is about 252 points wide, so labels get between 93 and 126. A longest word of
    // 100 gives 105, and since the label's box is 4 points narrower than that, the word keeps 1
    // point to spare.
    const double labelWidth = std::clamp(longestWord + 5, width * 0.37, width * 0.5);
    const QFont value = page.Font(9);
    for (const CertificateField& f : s.fields) {
        // Label and value can both wrap, and the taller one sets the row's height. The widths must
        // be the ones used for writing below, or rows would overlap.
        const double height = std::max(page.Measure(label, labelWidth - 4, Q(f.label)),
                                       page.Measure(value, width - labelWidth, Q(f.value)));
        if (paint) {
            page.Write(label, QRectF(x, y + 0.5, labelWidth - 4, height), Q(f.label), kQuiet);
            page.Write(value, QRectF(x + labelWidth, y, width - labelWidth, height), Q(f.value));
        }
        y += height + 2;
    }
    return y - top;
}

// The sections in two columns, each below the column that ends higher, so
// that a third one (the clock setting) fills the shorter column.
void PaintSections(Page& page, const Certificate& c)
{
    const double column = (page.width() - kGap) / 2;
    std::vector<QPointF> places;  // x, and y below the top of the block
    std::array<double, 2> ends{0, 0};
    for (const CertificateSection& section : c.sections) {
        // A tie goes to the left. With sections 90, 70 and 30 high, the first goes left, the
        // second right as 0 < 90, and the third right as 70 < 90, starting at 70 + 8 = 78.
        const std::size_t k = ends[1] < ends[0] ? 1 : 0;
        const double top = ends[k] == 0 ? 0 : ends[k] + 8;
        places.emplace_back(static_cast<double>(k) * (column + kGap), top);
        ends[k] = top + PaintFields(page, section, 0, 0, column, false);
    }
    const double height = std::max(ends[0], ends[1]);
    page.Room(height);
    // The places are relative to the top of the block, so page.y is added only now, after Room()
    // may have begun a new page.
    for (std::size_t k = 0; k < c.sections.size(); ++k) {
        PaintFields(page, c.sections[k], places[k].x(), page.y + places[k].y(), column, true);
    }
    page.y += height + kGap;
}

struct TableColumn {
    QString title;
    double width;  // share of the table's width
    Qt::Alignment align;
};

constexpr double kCellPadding = 2;  // points either side of a cell's text

// Each column as wide as its title and its widest cell ask for, in every
// language, and the room left shared out by the columns' shares; where the
// table is too narrow for that, the shares alone.
std::vector<double> ColumnWidths(Page& page, double width, const std::vector<TableColumn>& columns,
                                 const std::vector<std::vector<QString>>& rows, const QFont& head, const QFont& cell)
{
    std::vector<double> needed;
    double sum = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        double widest = page.TextWidth(head, columns[i].title);
        for (const std::vector<QString>& row : rows) {
            if (i < row.size()) widest = std::max(widest, page.TextWidth(cell, row[i]));
        }
        needed.push_back(widest + 2 * kCellPadding + 0.5);
        sum += needed.back();
    }
    std::vector<double> widths;
    if (sum <= width) {
        for (std::size_t i = 0; i < columns.size(); ++i) widths.push_back(needed[i] + (width - sum) * columns[i].width);
        return widths;
    }
    // Too narrow: the column of the largest share (the words, not the
    // numbers) gives up what is missing.
    const auto widest = static_cast<std::size_t>(
        std::max_element(columns.begin(), columns.end(),
                         [](const TableColumn& a, const TableColumn& b) { return a.width < b.width; }) -
        columns.begin());
    widths = needed;
    widths[widest] = std::max(needed[widest] - (sum - width), 0.0);
    return widths;
}

// A header row and its cells; rows marked get the fill. Returns the height.
double PaintTable(Page& page, double x, double y, double width, const std::vector<TableColumn>& columns,
                  const std::vector<std::vector<QString>>& rows, const std::vector<bool>& marked)
{
    const QFont head = page.Font(7.5, true);
    const QFont cell = page.Font(7.5);
    const std::vector<double> widths = ColumnWidths(page, width, columns, rows, head, cell);
    auto paintRow = [&](double top, const std::vector<QString>& cells, const QFont& font, int flags) {
        double left = x;
        for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
            const double w = widths[i];
            // One line each: a value too long for its cell is cut at its edge.
            // A text that does not fit (a long group name on a narrow page)
            // ends in an ellipsis rather than in half a letter.
            QString text = cells[i];
            if (page.TextWidth(font, text) > w - 2 * kCellPadding) {
                page.NoteCut(text);
                text = QFontMetricsF(font, page.painter().device()).elidedText(text, Qt::ElideRight, w - 2 * kCellPadding);
            }
            page.painter().setFont(font);
            page.painter().setPen(kInk);
            page.painter().drawText(QRectF(left + kCellPadding, top, w - 2 * kCellPadding, kRow),
                                    static_cast<int>(columns[i].align | Qt::AlignVCenter) | flags, text);
            left += w;
        }
    };
    page.painter().fillRect(QRectF(x, y, width, kRow), kHeadingFill);
    std::vector<QString> titles;
    for (const TableColumn& column : columns) titles.push_back(column.title);
    paintRow(y, titles, head, 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double top = y + kRow * static_cast<double>(r + 1);
        if (r < marked.size() && marked[r]) page.painter().fillRect(QRectF(x, top, width, kRow), kChangedFill);
        paintRow(top, rows[r], cell, 0);
        page.Rule(x, top + kRow, width, 0.3, QColor(200, 200, 200));
    }
    return kRow * static_cast<double>(rows.size() + 1);
}

constexpr const char* kFuelHeading = QT_TRANSLATE_NOOP("Certificate", "Fuel calibration");
constexpr const char* kRegistersHeading = QT_TRANSLATE_NOOP("Certificate", "Registers before and after");

double RegistersHeight(Page& page, const Certificate& c)
{
    if (!c.setupShown) return 0;
    const double rows = static_cast<double>((c.registers.size() + 1) / 2 + 1);
    return PaintHeading(page, 0, 0, page.width(), CertificateText(kRegistersHeading), false) +
           page.Measure(page.Font(8.5), page.width(), Q(c.registersNote)) + 4 + kRow * rows + kGap;
}

// The check code's lines, beside the QR code of the address that checks
// it; none for a certificate without a check code. The address itself is
// a line of its own, never broken (CheckAddressFont).
QString CheckText(const Certificate& c)
{
    QString text = Q(c.checkLine);
    if (!c.verifyAddress.empty()) text += QLatin1Char('\n') + Q(c.verifyCaption);
    return text;
}

double CheckTextLeft(const Certificate& c) { return c.verifyQr ? kQrSide + kGap : 0; }

// The address's font: the text's size, smaller where that keeps the
// address on one line, so that it is read and typed as one.
QFont CheckAddressFont(Page& page, const Certificate& c)
{
    constexpr double kPoints = 8.5;
    QFont font = page.Font(kPoints);
    page.painter().setFont(font);
    const double width = page.painter().boundingRect(QRectF(0, 0, 100000, 100), Qt::AlignLeft, Q(c.verifyAddress)).width();
    const double room = page.width() - CheckTextLeft(c);
    return width <= room ? font : page.Font(std::max(4.0, kPoints * room / width * 0.98));
}

double CheckTextHeight(Page& page, const Certificate& c)
{
    double height = page.Measure(page.Font(8.5), page.width() - CheckTextLeft(c), CheckText(c));
    if (!c.verifyAddress.empty()) height += page.Measure(CheckAddressFont(page, c), 100000, Q(c.verifyAddress));
    return height;
}

double CheckHeight(Page& page, const Certificate& c)
{
    if (c.checkLine.empty()) return 0;
    return kGap / 2 + std::max(CheckTextHeight(page, c), c.verifyQr ? kQrSide : 0.0);
}

double ClosingHeight(Page& page, const Certificate& c)
{
    return page.Measure(page.Font(11, true), page.width(), Q(c.outcome)) + kSignatures + CheckHeight(page, c);
}

// The QR code in a square of `side` points at `corner`, on white with its
// quiet zone, so that a reader finds it on any paper.
void PaintQrCode(Page& page, const QPointF& corner, double side, const QrCode& qr)
{
    QPainter& painter = page.painter();
    const double module = side / (qr.size + 2 * kQrQuietZone);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRectF(corner, QSizeF(side, side)), Qt::white);
    for (int y = 0; y < qr.size; ++y) {
        for (int x = 0; x < qr.size; ++x) {
            if (!qr.Dark(x, y)) continue;
            // A little over one module, so that no seam shows between them.
            painter.fillRect(QRectF(corner.x() + (x + kQrQuietZone) * module, corner.y() + (y + kQrQuietZone) * module,
                                    module * 1.02, module * 1.02),
                             Qt::black);
        }
    }
    painter.restore();
}

void PaintCheck(Page& page, const Certificate& c)
{
    if (c.checkLine.empty()) return;
    page.y += kGap / 2;
    if (c.verifyQr) PaintQrCode(page, QPointF(0, page.y), kQrSide, *c.verifyQr);
    const double left = CheckTextLeft(c);
    const double text = page.Write(page.Font(8.5), QRectF(left, page.y, page.width() - left, kQrSide * 2), CheckText(c));
    if (!c.verifyAddress.empty()) {
        page.painter().setFont(CheckAddressFont(page, c));
        page.painter().setPen(kInk);
        page.painter().drawText(QRectF(left, page.y + text, page.width() - left, kQrSide), Qt::AlignLeft | Qt::AlignTop,
                                Q(c.verifyAddress));
    }
    page.y += std::max(CheckTextHeight(page, c), c.verifyQr ? kQrSide : 0.0);
}

// The fuel drawing of the window, scaled into `box` on a white face.
void PaintFuelCurve(Page& page, const QRectF& box, const SetupRecord& s)
{
    QPainter& painter = page.painter();
    const FuelDrawing drawing = ComputeFuelDrawing(s, kFuelWidth, kFuelHeight, kFuelFontHeight, FuelScale::kToLastPoint);
    // Clip, offset and scale hold for the drawing only; without save() and restore() the blocks
    // after it would be placed and cut by them.
    painter.save();
    painter.setClipRect(box);
    painter.translate(box.topLeft());
    painter.scale(box.width() / kFuelWidth, box.height() / kFuelHeight);
    // A font of the window's pixel height in the drawing's own units.
    painter.setFont(page.Font(kFuelFontHeight));
    PaintFuelDrawing(painter, drawing, Qt::white);
    painter.restore();
    painter.setPen(QPen(kQuiet, 0.6));
    painter.drawRect(box);
}

void PaintFuel(Page& page, const Certificate& c)
{
    if (!c.setupShown) return;
    const double tableWidth = page.width() * 0.42;
    const double heading = PaintHeading(page, 0, page.y, page.width(), CertificateText(kFuelHeading), false);
    // The curve fills the width beside the table, or less where that keeps
    // the rest of the certificate on this page.
    const double widest = (page.width() - tableWidth - kGap) * kFuelHeight / kFuelWidth;
    const double spare = page.Left() - heading - kGap - RegistersHeight(page, c) - ClosingHeight(page, c);
    const double curveHeight = spare >= kSmallestCurve ? std::min(widest, spare) : widest;
    const double curveWidth = curveHeight * kFuelWidth / kFuelHeight;
    page.Room(heading + (c.fuelSetup ? curveHeight : 14));
    page.y += PaintHeading(page, 0, page.y, page.width(), CertificateText(kFuelHeading), true);
    if (!c.fuelSetup) {
        page.y += page.Write(page.Font(9), QRectF(0, page.y, page.width(), 40),
                             QCoreApplication::translate("Certificate", "Not known: the instrument was not read after the write.")) +
                  kGap;
        return;
    }
    std::vector<std::vector<QString>> rows;
    for (const CertificateFuelPoint& p : c.fuelPoints) {
        rows.push_back({Q(p.point), Q(p.volume), Q(p.reading), Q(p.volts)});
    }
    const std::vector<TableColumn> columns = {{QCoreApplication::translate("Certificate", "Point"), 0.2, Qt::AlignLeft},
                                              {QCoreApplication::translate("Certificate", "Volume"), 0.27, Qt::AlignRight},
                                              {QCoreApplication::translate("Certificate", "Reading"), 0.27, Qt::AlignRight},
                                              {QCoreApplication::translate("Certificate", "Sensor"), 0.26, Qt::AlignRight}};
    double y = page.y + PaintTable(page, 0, page.y, tableWidth, columns, rows, {}) + 6;
    y += page.Write(page.Font(8.5), QRectF(0, y, tableWidth, 30), Q(c.fuelResolution)) + 4;
    page.Write(page.Font(7.5), QRectF(0, y, tableWidth, 60),
               QCoreApplication::translate("Certificate", "Volume: the steps added up. Reading: the fuel sensor's, 1/20 V each."), kQuiet);
    PaintFuelCurve(page, QRectF(page.width() - curveWidth, page.y, curveWidth, curveHeight), *c.fuelSetup);
    page.y += curveHeight + kGap;
}

std::vector<QString> RegisterCells(const CertificateRegisterRow& r)
{
    QString mark;
    if (r.changed) mark += QString::fromLatin1(kChangedMark);
    if (r.failed) mark += QString::fromLatin1(kFailedMark);
    return {Q(r.name), Q(r.group), Q(r.before), Q(r.after), mark};
}

void PaintRegisters(Page& page, const Certificate& c)
{
    if (!c.setupShown) return;
    const std::size_t half = (c.registers.size() + 1) / 2;
    const double column = (page.width() - kGap) / 2;
    page.Room(RegistersHeight(page, c) - kGap);
    page.y += PaintHeading(page, 0, page.y, page.width(), CertificateText(kRegistersHeading), true);
    page.y += page.Write(page.Font(8.5), QRectF(0, page.y, page.width(), 30), Q(c.registersNote), kQuiet) + 4;
    const std::vector<TableColumn> columns = {{QCoreApplication::translate("Certificate", "Register"), 0.17, Qt::AlignLeft},
                                              {QCoreApplication::translate("Certificate", "Group"), 0.55, Qt::AlignLeft},
                                              {QCoreApplication::translate("Certificate", "Before"), 0.115, Qt::AlignRight},
                                              {QCoreApplication::translate("Certificate", "After"), 0.115, Qt::AlignRight},
                                              {QString(), 0.05, Qt::AlignCenter}};
    double height = 0;
    for (std::size_t part = 0; part < 2; ++part) {
        std::vector<std::vector<QString>> rows;
        std::vector<bool> marked;
        for (std::size_t n = part * half; n < std::min(c.registers.size(), (part + 1) * half); ++n) {
            rows.push_back(RegisterCells(c.registers[n]));
            marked.push_back(c.registers[n].changed || c.registers[n].failed);
        }
        const double x = static_cast<double>(part) * (column + kGap);
        height = std::max(height, PaintTable(page, x, page.y, column, columns, rows, marked));
    }
    page.y += height + kGap;
}

void PaintClosing(Page& page, const Certificate& c)
{
    const QFont outcome = page.Font(11, true);
    page.Room(ClosingHeight(page, c));
    page.y += page.Write(outcome, QRectF(0, page.y, page.width(), 40), Q(c.outcome),
                         c.alert.empty() ? kInk : kAlert);
    const double width = (page.width() - 2 * kGap) / static_cast<double>(std::max<std::size_t>(1, c.signatureLines.size()));
    double x = 0;
    const double line = page.y + kSignatures - 12;
    for (const std::string& caption : c.signatureLines) {
        page.Rule(x, line, width, 0.8, kInk);
        page.Write(page.Font(8.5), QRectF(x, line + 2, width, 12), Q(caption), kQuiet);
        x += width + 2 * kGap;
    }
    page.y += kSignatures;
    PaintCheck(page, c);
}

int Paint(QPagedPaintDevice& device, const Certificate& c, std::vector<QString>* cut)
{
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    Page page(painter, device, c, cut);
    PaintHeader(page, c);
    PaintAlert(page, c);
    PaintNotice(page, c);
    PaintSections(page, c);
    PaintFuel(page, c);
    PaintRegisters(page, c);
    PaintClosing(page, c);
    page.Footer();
    return painter.end() ? page.pages : 0;
}

}  // namespace

QPageSize CertificatePageSize(const QLocale& locale)
{
    // Only the US system gives Letter; the UK imperial system is a separate value in Qt and gets
    // A4.
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

int PaintCertificateOnPageSize(QPagedPaintDevice& device, const Certificate& certificate, std::vector<QString>* cut)
{
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    return Paint(device, certificate, cut);
}

int PaintCertificate(QPagedPaintDevice& device, const Certificate& certificate, std::vector<QString>* cut)
{
    device.setPageSize(CertificatePageSize());
    return PaintCertificateOnPageSize(device, certificate, cut);
}

QByteArray CertificatePdf(const Certificate& certificate)
{
    QByteArray bytes;
    {
        // The buffer is declared before the writer and so is destroyed after it, and the block
        // ends both before the bytes are returned.
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) return {};
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("Hexor tools"));
        pdf.setTitle(QString::fromStdString(certificate.title + ", " + certificate.entry));
        // Set before painting, as Page derives its scale from the resolution.
        pdf.setResolution(600);
        if (PaintCertificate(pdf, certificate) == 0) return {};
    }
    return bytes;
}

}  // namespace diag
