#include "window/preview/ToolpathPreview.h"

#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/NumberText.h"
#include "window/ErrorBox.h"
#include "window/preview/ToolpathView.h"

namespace vane::window {
namespace {

QString Number(double value, int decimals) {
  return QString::fromLatin1(core::FixedText(value, decimals).c_str());
}

QString Swatch(int start) {
  return QStringLiteral("<span style='color:%1'>&#9632;</span>")
      .arg(ToolpathView::StartColour(start).name());
}

}  // namespace

ToolpathPreview::ToolpathPreview(QWidget* parent)
    : QWidget(parent, Qt::Window),
      view_(new ToolpathView(this)),
      rapidRate_(new QDoubleSpinBox(this)),
      legend_(new QLabel(this)),
      warnings_(new QLabel(this)),
      handEdited_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Toolpath Preview"));
  setObjectName(QStringLiteral("ToolpathPreview"));
  view_->setObjectName(QStringLiteral("ToolpathView"));
  auto* buttons = new QHBoxLayout;
  const auto button = [&](const char* name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(b);
    return b;
  };
  connect(button("FitButton", QStringLiteral("Fit"), QStringLiteral("Whole path in view (Home)")),
          &QPushButton::clicked, view_, &ToolpathView::Fit);
  connect(button("TopButton", QStringLiteral("Top XY"), QStringLiteral("Look down on XY")),
          &QPushButton::clicked, view_, &ToolpathView::ShowTop);
  connect(button("SideButton", QStringLiteral("Side XZ"), QStringLiteral("Look at XZ")),
          &QPushButton::clicked, view_, &ToolpathView::ShowSide);
  connect(button("View3DButton", QStringLiteral("3-D"), QStringLiteral("Turned view")),
          &QPushButton::clicked, view_, &ToolpathView::Show3D);
  buttons->addStretch();
  buttons->addWidget(new QLabel(QStringLiteral("Rapid rate"), this));
  rapidRate_->setObjectName(QStringLiteral("RapidRateSpin"));
  rapidRate_->setRange(1, 100000);
  rapidRate_->setDecimals(0);
  rapidRate_->setSingleStep(500);
  rapidRate_->setSuffix(QStringLiteral(" mm/min"));
  rapidRate_->setValue(core::kDefaultRapidRate);
  buttons->addWidget(rapidRate_);
  connect(rapidRate_, &QDoubleSpinBox::valueChanged, this,
          [this] { RunGuarded([&] { ShowFigures(); }); });

  legend_->setObjectName(QStringLiteral("Legend"));
  legend_->setTextFormat(Qt::RichText);
  warnings_->setObjectName(QStringLiteral("Warnings"));
  warnings_->setWordWrap(true);
  warnings_->setStyleSheet(QStringLiteral("color: #a05000"));
  warnings_->hide();
  handEdited_->setObjectName(QStringLiteral("HandEditedNote"));
  handEdited_->setWordWrap(true);
  handEdited_->setText(
      QStringLiteral("The listing was edited by hand: this shows the generated program."));
  handEdited_->setStyleSheet(QStringLiteral("color: #b00000"));
  handEdited_->hide();

  auto* key = new QLabel(
      QStringLiteral("Solid: cutting, dashed: rapid, arrows: direction of travel. Grey: thread "
                     "major (darker) and minor (lighter) diameter from CZ to CZ - L. Brown: the "
                     "cutter at the start of its first cut. Times take the feed along the tool "
                     "centre's path."),
      this);
  key->setObjectName(QStringLiteral("Key"));
  key->setWordWrap(true);
  QFont small = key->font();
  if (small.pointSizeF() > 0) {
    small.setPointSizeF(small.pointSizeF() * 0.85);
  } else if (small.pixelSize() > 0) {
    small.setPixelSize(std::max(8, small.pixelSize() * 85 / 100));
  }
  key->setFont(small);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(view_, 1);
  layout->addWidget(handEdited_);
  layout->addWidget(legend_);
  layout->addWidget(warnings_);
  layout->addWidget(key);
  resize(560, 600);
}

void ToolpathPreview::SetPath(const std::vector<core::ToolMove>& moves,
                              const core::ThreadOutline& outline) {
  figures_ = core::MeasurePath(moves, RapidRate());
  view_->SetPath(moves, outline);
  ShowFigures();
}

void ToolpathPreview::SetWarnings(const QStringList& warnings) {
  warnings_->setText(warnings.join(u'\n'));
  warnings_->setVisible(!warnings.isEmpty());
}

void ToolpathPreview::SetHandEdited(bool edited) { handEdited_->setVisible(edited); }

void ToolpathPreview::SetRapidRate(double rate) { rapidRate_->setValue(rate); }

double ToolpathPreview::RapidRate() const { return rapidRate_->value(); }

QString ToolpathPreview::LegendText() const { return legend_->text(); }

void ToolpathPreview::ShowFigures() {
  core::RetimeRapids(figures_, RapidRate());
  const core::PathFigures& figures = figures_;
  const auto row = [](const QString& name, const core::PathLengths& f) {
    return QStringLiteral(
               "<tr><td>%1</td><td align=right>%2 mm</td><td align=right>%3 mm</td>"
               "<td align=right>%4 s</td></tr>")
        .arg(name, Number(f.cutting, 3), Number(f.rapid, 3), Number(f.seconds, 1));
  };
  QString html = QStringLiteral(
      "<table cellspacing=0 cellpadding=2><tr><th></th><th>cutting</th><th>rapid</th>"
      "<th>cycle time</th></tr>");
  html += row(QStringLiteral("<b>job</b>"), figures.job);
  for (std::size_t k = 0; k < figures.starts.size() && k < 8; ++k) {
    const int start = static_cast<int>(k) + 1;
    html += row(Swatch(start) + QStringLiteral(" start %1").arg(start), figures.starts[k]);
  }
  html += QStringLiteral("</table>");
  legend_->setText(html);
}

void ToolpathPreview::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  Q_EMIT Closed();
}

}  // namespace vane::window
