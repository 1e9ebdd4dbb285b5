// The listing area's vertical scroll bar is drawn in bands, each low enough for Qt to fill on
// the window's thread. A banded bar must be the very picture the style draws of the whole bar, in
// every state a user sees, and a tall bar must reach the screen only as such bands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "tests/RowName.h"
#include "window/listing/BandedScrollBarStyle.h"

namespace vane::window::test {
namespace {

// A scroll bar whose style option the test may build, as its own paint event does.
class OpenBar : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;
  [[nodiscard]] QStyleOptionSlider Option() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    return option;
  }
};

// A paint device that keeps where each image went and counts everything else drawn on it.
class RecordingDevice : public QPaintDevice {
 public:
  explicit RecordingDevice(QSize size) : size_(size) {}
  [[nodiscard]] QPaintEngine* paintEngine() const override { return &engine_; }
  [[nodiscard]] const std::vector<QRectF>& Images() const { return engine_.images; }
  [[nodiscard]] int Others() const { return engine_.others; }

 protected:
  [[nodiscard]] int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(metric);
    }
  }

 private:
  struct Engine : QPaintEngine {
    Engine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice* /*device*/) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& /*state*/) override {}
    void drawImage(const QRectF& target, const QImage& /*image*/, const QRectF& /*source*/,
                   Qt::ImageConversionFlags /*flags*/) override {
      images.push_back(target);
    }
    void drawPixmap(const QRectF& /*target*/, const QPixmap& /*pixmap*/,
                    const QRectF& /*source*/) override {
      ++others;
    }
    void drawPath(const QPainterPath& /*path*/) override { ++others; }
    void drawPolygon(const QPointF* /*points*/, int /*count*/, PolygonDrawMode /*mode*/) override {
      ++others;
    }
    void drawTextItem(const QPointF& /*point*/, const QTextItem& /*item*/) override { ++others; }
    [[nodiscard]] Type type() const override { return User; }

    std::vector<QRectF> images;
    int others = 0;
  };
  QSize size_;
  mutable Engine engine_;
};

struct Bar {
  const char* name;
  Qt::Orientation orientation;
  int length;
  int maximum;
  int pageStep;
  int value;
  bool enabled = true;
  bool sliderDown = false;
};

void Arrange(OpenBar& bar, const Bar& row) {
  bar.setRange(0, row.maximum);
  bar.setPageStep(row.pageStep);
  bar.setValue(row.value);
  bar.setEnabled(row.enabled);
  bar.setSliderDown(row.sliderDown);
  const int thickness =
      row.orientation == Qt::Vertical ? bar.sizeHint().width() : bar.sizeHint().height();
  bar.resize(row.orientation == Qt::Vertical ? QSize(thickness, row.length)
                                             : QSize(row.length, thickness));
}

// The bar drawn by its style into an image at the given device pixel ratio.
QImage Drawn(const OpenBar& bar, qreal ratio) {
  QImage image(bar.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::magenta);  // a pixel the style leaves undrawn shows
  QPainter painter(&image);
  const QStyleOptionSlider option = bar.Option();
  bar.style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
  return image;
}

class BandedScrollBar : public WindowTest {};

std::vector<Bar> BarRows() {
  std::vector<Bar> rows = {
      {"the listing area's, a listing at its top", Qt::Vertical, 207, 24, 15, 0},
      {"the listing area's, scrolled to the end", Qt::Vertical, 207, 24, 15, 24},
      {"a long listing, the slider held down", Qt::Vertical, 500, 100000, 30, 51234, true, true},
      {"disabled", Qt::Vertical, 207, 0, 15, 0, false},
      {"a length not a whole number of bands", Qt::Vertical, 131, 7, 3, 2},
      {"across (drawn whole)", Qt::Horizontal, 833, 400, 833, 200},
  };
  // The slider's ends fall on every row of a band somewhere along these.
  for (const int length : {96, 131, 207, 300}) {
    for (const int maximum : {3, 24, 200}) {
      for (int value = 0; value <= maximum; value += maximum > 30 ? 7 : 1) {
        rows.push_back({"a slider along the bar", Qt::Vertical, length, maximum, 15, value});
      }
    }
  }
  return rows;
}

class BandedScrollBarRow : public BandedScrollBar, public ::testing::WithParamInterface<Bar> {};

TEST_P(BandedScrollBarRow, LooksAsTheStyleDrawsTheWholeBar) {
  const Bar& row = GetParam();
  const std::string name = std::string(row.name) + ", " + std::to_string(row.length) +
                           " long, at " + std::to_string(row.value) + " of " +
                           std::to_string(row.maximum);
  OpenBar stock(row.orientation);
  OpenBar banded(row.orientation);
  BandedScrollBarStyle::Install(banded);
  ASSERT_NE(banded.style(), stock.style()) << "the application's style is not banded";
  Arrange(stock, row);
  Arrange(banded, row);
  // As the window paints it, and drawn by its style at a whole and a double pixel ratio.
  EXPECT_TRUE(banded.grab().toImage() == stock.grab().toImage()) << name;
  for (const qreal ratio : {1.0, 2.0}) {
    EXPECT_TRUE(Drawn(banded, ratio) == Drawn(stock, ratio)) << name << " at " << ratio;
  }
  if (row.orientation != Qt::Vertical) return;

  // What reaches the window: bands only, tiling the bar, none taller than Qt fills at once.
  RecordingDevice device(banded.size());
  {
    QPainter painter(&device);
    const QStyleOptionSlider option = banded.Option();
    banded.style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &banded);
  }
  EXPECT_EQ(device.Others(), 0) << name;
  QRegion covered;
  for (const QRectF& band : device.Images()) {
    const QRect part = band.toRect();
    EXPECT_LE(part.height(), 32) << name;
    EXPECT_FALSE(covered.intersects(part)) << name;
    covered += part;
  }
  EXPECT_EQ(covered, QRegion(banded.rect())) << name;
}

// Named by place and description: 7_a_slider_along_the_bar.
INSTANTIATE_TEST_SUITE_P(BandedScrollBar, BandedScrollBarRow, ::testing::ValuesIn(BarRows()),
                         [](const ::testing::TestParamInfo<Bar>& info) {
                           return std::to_string(info.index) + "_" +
                                  tests::RowName(info.param.name);
                         });

}  // namespace
}  // namespace vane::window::test
