#include "window/listing/BandedScrollBarStyle.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace vane::window {

namespace {

// Qt hands a fill of 96 spans or more to its threads. A band's outline lines give one span a
// row on each of its two long edges, so a band of 32 rows stays below that, lines and fills.
constexpr int kBandRows = 32;

bool Whole(qreal value) { return std::abs(value - std::round(value)) < 1e-9; }

}  // namespace

BandedScrollBarStyle::BandedScrollBarStyle(const QString& key) : QProxyStyle(key) {}

void BandedScrollBarStyle::Install(QScrollBar& bar) {
  // Another style keeps the bar: it is drawn whole there in any case, and a second copy of a
  // desktop's style could behave otherwise than the one the application runs.
  const QString key = QApplication::style()->name();
  if (key.compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) return;
  auto* style = new BandedScrollBarStyle(key);
  style->setParent(&bar);
  bar.setStyle(style);
}

bool BandedScrollBarStyle::Bands(const QStyleOptionComplex& option, const QPainter& painter) const {
  if (baseStyle()->styleHint(SH_ScrollBar_Transient, &option, nullptr) != 0) return false;
  const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(&option);
  // Bands across a horizontal bar would cut the slider's outline along the edge the style
  // starts it from, and its corners would come out a shade different.
  if (slider == nullptr || slider->orientation != Qt::Vertical ||
      (option.subControls & SC_ScrollBarGroove) == 0 ||
      option.palette.button().color().alpha() != 255) {
    return false;  // the groove, opaque, is what makes a band the same as that part of the whole
  }
  // A band must land on whole device pixels, as the style's own lines and fills do.
  const QTransform transform = painter.deviceTransform();
  const qreal ratio = transform.m22();
  if (transform.type() > QTransform::TxScale || transform.m11() != ratio || ratio < 1 ||
      !Whole(ratio) || !Whole(transform.dx()) || !Whole(transform.dy()) ||
      painter.opacity() != 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return false;
  }
  return option.rect.height() * ratio >= 3 * kBandRows;
}

void BandedScrollBarStyle::drawComplexControl(ComplexControl control,
                                              const QStyleOptionComplex* option, QPainter* painter,
                                              const QWidget* widget) const {
  if (control != CC_ScrollBar || option == nullptr || painter == nullptr ||
      !Bands(*option, *painter)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const QRect whole = option->rect;
  const qreal ratio = painter->deviceTransform().m22();
  const int bandHeight = std::max(1, static_cast<int>(kBandRows / ratio));
  QImage::Format format = QImage::Format_ARGB32_Premultiplied;
  if (const QPaintEngine* engine = painter->paintEngine();
      engine != nullptr && engine->paintDevice() != nullptr &&
      engine->paintDevice()->devType() == QInternal::Image) {
    format = static_cast<const QImage*>(engine->paintDevice())->format();
  }
  QImage band(QSize(whole.width(), bandHeight) * ratio, format);
  band.setDevicePixelRatio(ratio);
  for (int top = whole.top(); top <= whole.bottom(); top += bandHeight) {
    const QRect part(whole.left(), top, whole.width(),
                     std::min(bandHeight, whole.bottom() + 1 - top));
    {
      QPainter bandPainter(&band);
      bandPainter.setRenderHints(painter->renderHints());
      bandPainter.setPen(painter->pen());
      bandPainter.setBrush(painter->brush());
      bandPainter.setBackground(painter->background());
      bandPainter.setBackgroundMode(painter->backgroundMode());
      bandPainter.setFont(painter->font());
      bandPainter.setLayoutDirection(painter->layoutDirection());
      bandPainter.translate(-part.left(), -part.top());
      QProxyStyle::drawComplexControl(control, option, &bandPainter, widget);
    }
    painter->drawImage(part, band, QRect(QPoint(0, 0), part.size() * ratio));
  }
}

}  // namespace vane::window
