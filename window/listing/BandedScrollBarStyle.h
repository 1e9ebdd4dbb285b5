#pragma once
// The application's style for one tall vertical scroll bar, drawing it in bands low enough for
// Qt to fill each on the window's own thread. Qt splits any fill taller than about 96 rows over its
// pool of worker threads, and for a scroll bar's groove, slider and edge lines the hand-over
// costs several times the fill: the listing area's vertical scroll bar, repainted whenever a new
// listing changes the line count, would spend most of a keystroke on it.
//
// Each band is drawn by the application's own style from the scroll bar's own option, into an
// image of the band, and the image is copied to the screen: the pixels are the style's own. It
// bands only where that is known to give the very same pixels (a vertical bar in the Fusion
// style, whose scroll bar is opaque, at a whole device pixel ratio and a whole-pixel
// translation) and otherwise draws the bar whole, as the style always does.

#include <QProxyStyle>

class QScrollBar;

namespace vane::window {

class BandedScrollBarStyle : public QProxyStyle {
  Q_OBJECT

 public:
  /// Gives `bar` a banding copy of the application's style, owned by the bar, where that style
  /// is one this bands (Fusion); leaves the bar on the application's style otherwise.
  static void Install(QScrollBar& bar);

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;

 private:
  explicit BandedScrollBarStyle(const QString& key);  // a Fusion style: Install sees to it
  /// True when the style draws this scroll bar band by band with the pixels it draws whole.
  [[nodiscard]] bool Bands(const QStyleOptionComplex& option, const QPainter& painter) const;
};

}  // namespace vane::window
