#include "frm_fuel.h"

#include "translations.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QProgressBar>
#include <QSlider>
#include <QStringList>

#include <cstdlib>
#include <utility>

#include "config_file.h"
#include "fuel_painting.h"
#include "state_marker.h"
#include "stored_placement.h"

namespace {

constexpr int kFontPixelHeight = 13;
// The activation that follows our own show arrives within this time.
constexpr qint64 kShowActivationWindowMs = 1000;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* label = new QLabel(caption, parent);  // owned by parent
    label->setObjectName(QString::fromLatin1(name));
    label->adjustSize();
    label->move(left, top);
    return label;
}

// The drawing's five points for a screen reader: the volume added up to
// each and the sensor's reading there.
QString FuelPointsInWords(const diag::SetupRecord& s)
{
    QStringList points;
    long long volume = 0;
    for (int k = 0; k < 5; ++k) {
        volume += s[static_cast<std::size_t>(diag::reg::kFuelFirst + 2 * k)];
        const int reading = s[static_cast<std::size_t>(diag::reg::kFuelFirst + 2 * k + 1)];
        points << QCoreApplication::translate("TFrmFuel", "Point %1: volume %2 at reading %3 (%4 V)")
                      .arg(k + 1)
                      .arg(volume)
                      .arg(reading)
                      .arg(diag::NumberInLanguage(reading / 20.0, 2));
    }
    return QCoreApplication::translate("TFrmFuel", "Fuel calibration drawing. %1.").arg(points.join(QStringLiteral("; ")));
}

}  // namespace

TFrmFuel::TFrmFuel(const diag::SetupRecord& memorySetup, std::filesystem::path configFile,
                   QWidget* parent)
    : QWidget(parent, Qt::Window), memorySetup_(memorySetup), configFile_(std::move(configFile))
{
    setObjectName(QStringLiteral("FrmFuel"));
    setWindowTitle(QCoreApplication::translate("TFrmFuel", "Fuel calibration (computer memory)"));
    // Closing this window only hides it; it must never end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Asked for by name; where it is not installed Qt falls back to a similar
    // font of the same pixel size.
    QFont windowFont(QStringLiteral("System"));
    windowFont.setPixelSize(kFontPixelHeight);
    setFont(windowFont);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    resize(kDesignWidth, kDesignHeight);

    lblBusy_ = MakeLabel(this, "LblBusy", QStringLiteral("LblBusy"), 0, 0);
    lblBusy_->hide();
    diag::MarkAsStateMarker(lblBusy_);

    panelRes_ = new QFrame(this);  // owned by this window
    panelRes_->setObjectName(QStringLiteral("PanelRes"));
    panelRes_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panelRes_->setAutoFillBackground(true);  // covers the grid behind it
    panelRes_->setGeometry(304, 0, 217, 89);

    lblResolution_ = MakeLabel(panelRes_, "LblResolution", QCoreApplication::translate("TFrmFuel", "Resolution"), 11, 0);
    lblResolution_->resize(lblResolution_->width(), 16);

    // The track bar gives the scale and its ticks; the progress bar lies on
    // its channel and shows the rating.
    trackBarRes_ = new QSlider(Qt::Horizontal, panelRes_);  // owned by the panel
    trackBarRes_->setObjectName(QStringLiteral("TrackBarRes"));
    trackBarRes_->setGeometry(8, 16, 201, 45);
    trackBarRes_->setRange(19, 100);
    trackBarRes_->setValue(19);
    trackBarRes_->setTickInterval(10);
    trackBarRes_->setTickPosition(QSlider::TicksBelow);
    trackBarRes_->setAccessibleName(QCoreApplication::translate("TFrmFuel", "Resolution of the fuel calibration"));

    progressBar1_ = new QProgressBar(panelRes_);  // owned by the panel
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setGeometry(11, 32, 198, 17);
    progressBar1_->setRange(19, 100);
    progressBar1_->setValue(19);
    progressBar1_->setTextVisible(false);
    progressBar1_->setAccessibleName(QCoreApplication::translate("TFrmFuel", "Rating of the resolution, from bad to good"));

    lblBad_ = MakeLabel(panelRes_, "LblBad", QCoreApplication::translate("TFrmFuel", "Bad"), 15, 64);
    lblMedium_ = MakeLabel(panelRes_, "LblMedium", QCoreApplication::translate("TFrmFuel", "Medium"), 85, 64);
    lblGood_ = MakeLabel(panelRes_, "LblGood", QCoreApplication::translate("TFrmFuel", "Good"), 175, 64);

    move(diag::StoredWindowPosition(diag::ConfigFile(configFile_), "FrmFuelLeft", "FrmFuelTop",
                                    size()));
}

TFrmFuel::~TFrmFuel() = default;

QString TFrmFuel::BusyMarker() const { return lblBusy_->text(); }

int TFrmFuel::FontHeight() const { return std::abs(QFontInfo(font()).pixelSize()); }

void TFrmFuel::PlotFuelCalibration(diag::SetupRecord s)
{
    if (BusyMarker() == QLatin1String("busy")) {
        return;
    }
    const diag::Resolution resolution = diag::FuelResolution(memorySetup_);
    lblResolution_->setText(
        resolution.rounded <= 1
            ? QCoreApplication::translate("TFrmFuel", "Resolution: 1 volume unit")
            : QCoreApplication::translate("TFrmFuel", "Resolution: %1 volume units").arg(resolution.rounded));
    setAccessibleDescription(FuelPointsInWords(s) + QStringLiteral(" ") + lblResolution_->text());
    lblResolution_->resize(lblResolution_->sizeHint().width(), lblResolution_->height());
    LayOutGauge();
    progressBar1_->setValue(resolution.gaugePosition);
    trackBarRes_->setValue(resolution.gaugePosition);

    lblBusy_->setText(QStringLiteral("busy"));
    // Whatever happens below, the marker is cleared, or no drawing would ever
    // take place again.
    struct NotBusyAtEnd {
        QLabel* marker;
        explicit NotBusyAtEnd(QLabel* m) : marker(m) {}
        ~NotBusyAtEnd() { marker->setText(QStringLiteral("NoBusy")); }
        NotBusyAtEnd(const NotBusyAtEnd&) = delete;
        NotBusyAtEnd& operator=(const NotBusyAtEnd&) = delete;
    } const notBusyAtEnd{lblBusy_};
    // Showing sends resize and activation events; their redraws return at
    // once while the marker says busy. The window is shown before the
    // drawing is made, as showing may change its size and the drawing fills
    // the size it has. A window already shown stays where it is in the
    // stack: it is drawn after every reading, edit and send, and must not
    // come up over the main window, where the keyboard is. Shown again after
    // the user closed it, it takes no focus either.
    if (!isVisible()) {
        showActivationPending_ = true;
        showClock_.start();
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, true);
    }
    drawing_ = diag::ComputeFuelDrawing(s, width(), height(), FontHeight());
    drawn_ = true;
    repaint();
}

void TFrmFuel::LayOutGauge()
{
    diag::GaugeSizes sizes;
    sizes.panelWidth = panelRes_->width();
    sizes.resolutionLabelHeight = lblResolution_->height();
    sizes.progressBarTop = progressBar1_->y();
    sizes.trackBarLeft = trackBarRes_->x();
    sizes.trackBarHeight = trackBarRes_->height();
    sizes.mediumLabelWidth = lblMedium_->width();
    sizes.goodLabelWidth = lblGood_->width();
    sizes.goodLabelHeight = lblGood_->height();
    const diag::GaugeLayout layout = diag::ComputeGaugeLayout(sizes, width());

    panelRes_->move(layout.panel.left, layout.panel.top);
    lblResolution_->move(layout.resolutionLabel.left, layout.resolutionLabel.top);
    progressBar1_->move(layout.progressBar.left, layout.progressBar.top);
    trackBarRes_->move(layout.trackBar.left, layout.trackBar.top);
    lblBad_->move(layout.badLabel.left, layout.badLabel.top);
    lblMedium_->move(layout.mediumLabel.left, layout.mediumLabel.top);
    lblGood_->move(layout.goodLabel.left, layout.goodLabel.top);
    panelRes_->resize(panelRes_->width(), layout.panelHeight);
}

void TFrmFuel::FormResize() { PlotFuelCalibration(memorySetup_); }

bool TFrmFuel::event(QEvent* e)
{
    // An activation that arrives after the window was hidden again is stale.
    if (e->type() == QEvent::WindowActivate && isVisible()) {
        const bool fromOwnShow =
            showActivationPending_ && showClock_.elapsed() < kShowActivationWindowMs;
        showActivationPending_ = false;
        if (!fromOwnShow) {
            FormResize();
        }
    }
    return QWidget::event(e);
}

void TFrmFuel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

void TFrmFuel::hideEvent(QHideEvent* e)
{
    showActivationPending_ = false;
    QWidget::hideEvent(e);
}

void TFrmFuel::closeEvent(QCloseEvent* e)
{
    // The window lives as long as the program; closing it only hides it.
    e->accept();
    hide();
}

void TFrmFuel::paintEvent(QPaintEvent* /*e*/)
{
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    painter.fillRect(rect(), face);
    if (!drawn_) {
        return;
    }
    diag::PaintFuelDrawing(painter, drawing_, face);
}
