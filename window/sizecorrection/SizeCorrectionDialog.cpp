#include "window/sizecorrection/SizeCorrectionDialog.h"

#include <QComboBox>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <cmath>
#include <string>

#include "core/job/SizeMeasurement.h"
#include "ui_SizeCorrectionDialog.h"

namespace vane::window {

namespace {

QString Millimetres(double value) {
  return QLocale().toString(value, 'f', 3) + QStringLiteral(" mm");
}

// A difference with its sign: "+0.023 mm".
QString Signed(double value) {
  return (value > 0 ? QStringLiteral("+") : QString()) + Millimetres(value);
}

}  // namespace

SizeCorrectionDialog::SizeCorrectionDialog(const core::ThreadJob& job, bool internal,
                                           QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::SizeCorrectionDialog>()),
      job_(job),
      internal_(internal),
      band_(core::TargetBandOf(job, internal)) {
  ui_->setupUi(this);
  ui_->MethodCombo->addItem(tr("Pitch diameter, measured directly"),
                            static_cast<int>(Method::Direct));
  if (internal) {
    ui_->MethodCombo->addItem(tr("Go / no-go thread plug gauge"), static_cast<int>(Method::Gauge));
  } else {
    ui_->MethodCombo->addItem(tr("Three wires"), static_cast<int>(Method::Wires));
  }
  ui_->CorrectionSpin->setValue(job.SizeCorrection);
  if (band_) {
    const QString name = QString::fromStdString(band_->name);
    if (band_->Width() == 0) {
      // The basic size of a standard whose header states the basic pitch diameter alone.
      ui_->BandLabel->setText(tr("Target: the basic pitch diameter, where the program cuts: %1")
                                  .arg(Millimetres(band_->Middle())));
    } else {
      const bool gauged = core::ClassOf(job) == 0;
      ui_->BandLabel->setText(
          tr("Target: the middle of the %1 band%2, %3 to %4: %5")
              .arg(name,
                   gauged ? tr(" (Machine to Size is gauged against the %1 band)").arg(name)
                          : QString(),
                   Millimetres(band_->minimum), Millimetres(band_->maximum),
                   Millimetres(band_->Middle())));
    }
    ui_->MeasuredSpin->setValue(band_->Middle());
    ui_->StepSpin->setValue(core::GoStepOf(*band_));
    const double pitch = core::ThreadPitch(job);
    const core::ThreadForm& form = core::FormOf(job);
    const core::ThreeWireSizes wires = core::WiresFor(form, pitch);
    ui_->WireSpin->setValue(wires.best);
    ui_->OverWiresSpin->setValue(core::OverWiresFor(form, band_->Middle(), wires.best, pitch));
  } else {
    ui_->BandLabel->setText(tr("This job has no pitch-diameter band: the pitch must be positive."));
    ui_->MethodPages->setEnabled(false);
    ui_->MethodCombo->setEnabled(false);
  }
  const auto show = [this] { ShowReading(); };
  connect(ui_->MethodCombo, &QComboBox::currentIndexChanged, this, show);
  for (QDoubleSpinBox* spin : {ui_->MeasuredSpin, ui_->OverWiresSpin, ui_->WireSpin, ui_->StepSpin})
    connect(spin, &QDoubleSpinBox::valueChanged, this, show);
  connect(ui_->GoNotEnteringRadio, &QRadioButton::toggled, this, show);
  connect(ui_->AddButton, &QPushButton::clicked, this, [this] {
    if (!difference_) return;
    const std::optional<double> sum =
        core::AddedCorrection(ui_->CorrectionSpin->value(), *difference_);
    if (sum) ui_->CorrectionSpin->setValue(*sum);
    ShowReading();
  });
  ShowReading();
}

SizeCorrectionDialog::~SizeCorrectionDialog() = default;

void SizeCorrectionDialog::SetMethod(Method method) {
  const int index = ui_->MethodCombo->findData(static_cast<int>(method));
  if (index >= 0) ui_->MethodCombo->setCurrentIndex(index);
}

SizeCorrectionDialog::Method SizeCorrectionDialog::ChosenMethod() const {
  return static_cast<Method>(ui_->MethodCombo->currentData().toInt());
}

double SizeCorrectionDialog::Correction() const {
  return std::round(ui_->CorrectionSpin->value() * 1000) / 1000;
}

void SizeCorrectionDialog::ShowReading() {
  difference_.reset();
  const auto method = static_cast<Method>(ui_->MethodCombo->currentData().toInt());
  ui_->MethodPages->setCurrentWidget(method == Method::Direct  ? ui_->DirectPage
                                     : method == Method::Wires ? ui_->WiresPage
                                                               : ui_->GaugePage);
  ui_->WearLabel->clear();
  ui_->WearLabel->setHidden(true);
  if (!band_) {
    ui_->ResultLabel->clear();
    ui_->AddButton->setEnabled(false);
    return;
  }
  const double pitch = core::ThreadPitch(job_);
  if (!internal_) {
    // Written whatever the method, so that the dialog is laid out with room for it.
    const double wire = ui_->WireSpin->value();
    const core::ThreadForm& form = core::FormOf(job_);
    const core::ThreeWireSizes wires = core::WiresFor(form, pitch);
    ui_->WireNote->setText(
        tr("Pitch diameter = M − 3w + %1 × %2 (the pitch between neighbouring grooves). "
           "Best wire %3; a wire from %4 to %5 stands on the flanks: %6. The lead-angle "
           "correction is left out.")
            .arg(QLocale().toString(form.threeWirePerPitch, 'g', 6),
                 QLocale().toString(pitch, 'g', 6), Millimetres(wires.best),
                 Millimetres(wires.least), Millimetres(wires.most),
                 wires.Holds(wire) ? tr("this wire does") : tr("this wire does not")));
  }
  QString result;
  if (method == Method::Gauge) {
    if (ui_->NoGoEnteringRadio->isChecked()) {
      result = tr("No-go enters: the hole is larger than the %1 band allows. The part is "
                  "scrapped; no correction brings it back.")
                   .arg(QString::fromStdString(band_->name));
    } else {
      difference_ = ui_->StepSpin->value();
      result = tr("Go does not enter: the hole is small. Enlarge by %1.").arg(Signed(*difference_));
    }
  } else {
    double measured = ui_->MeasuredSpin->value();
    if (method == Method::Wires) {
      measured = core::ThreeWirePitchDiameter(core::FormOf(job_), ui_->OverWiresSpin->value(),
                                              ui_->WireSpin->value(), pitch);
    }
    const core::SizeReading reading = core::ReadingOf(*band_, measured);
    difference_ = reading.difference;
    result = tr("Target %1, measured %2, difference %3.")
                 .arg(Millimetres(reading.target), Millimetres(reading.measured),
                      Signed(reading.difference));
  }
  const bool fits =
      difference_ && core::AddedCorrection(ui_->CorrectionSpin->value(), *difference_).has_value();
  if (difference_ && !fits) {
    result += tr(" Added to the correction it would pass %1 either way.")
                  .arg(Millimetres(core::kMaxSizeCorrection));
  }
  // The control's wear takes the same correction: one that passes the bound is offered nowhere.
  if (const auto wear =
          difference_ ? core::WearOffsetText(job_, internal_, *difference_) : std::nullopt) {
    ui_->WearLabel->setText(
        fits ? tr("With wear compensation on, type %1 at the control instead.")
                   .arg(QString::fromStdString(*wear))
             : tr("No wear value is offered either: it would move the cutter as far. Measure "
                  "again, or check the job against the part."));
    ui_->WearLabel->setHidden(false);
  }
  ui_->ResultLabel->setText(result);
  ui_->AddButton->setEnabled(fits);
  // A longer text takes more lines: the dialog grows rather than cut the wire note off.
  if (isVisible() && layout() != nullptr && layout()->hasHeightForWidth()) {
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > height()) resize(width(), needed);
  }
}

}  // namespace vane::window
