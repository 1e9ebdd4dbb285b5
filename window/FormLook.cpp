#include "window/FormLook.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <utility>

namespace vane::window {

namespace {

/// A label without a fixed width is as wide as its text in the font in use; a right-aligned
/// one keeps its right edge 7 pixels before its field.
void FitAutoSizeLabels(const QWidget& form) {
  for (QLabel* label : form.findChildren<QLabel*>()) {
    if (!label->property("autoSize").toBool()) continue;
    const QRect place = label->geometry();
    const int width = label->sizeHint().width();
    const int left =
        (label->alignment() & Qt::AlignRight) != 0 ? place.x() + place.width() - width : place.x();
    label->setGeometry(left, place.y(), width, place.height());
  }
}

// The caption stands on the frame line, so that the first row of fields, 16 pixels below the
// box's top, lies inside the frame and clear of it.
constexpr const char* kGroupBoxStyle =
    "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px; top: "
    "0px;"
    " padding: 0px; background-color: palette(window); }";

/// The pixmap in the format of the screen's backing store, its transparent parts on `background`:
/// painted with a plain copy rather than a blend, and never converted again.
QPixmap ScreenPixmap(const QPixmap& pixmap, const QColor& background) {
  QImage image(pixmap.size(), QImage::Format_RGB32);
  image.setDevicePixelRatio(pixmap.devicePixelRatio());
  image.fill(background);
  QPainter painter(&image);
  painter.drawPixmap(0, 0, pixmap);
  painter.end();
  return QPixmap::fromImage(std::move(image));
}

}  // namespace

void PrepareFormLook(QWidget& form) {
  FitAutoSizeLabels(form);
  for (QLabel* label : form.findChildren<QLabel*>()) {
    const QPixmap diagram = label->pixmap();
    if (!diagram.isNull())
      label->setPixmap(ScreenPixmap(diagram, label->palette().color(QPalette::Window)));
  }
  for (QGroupBox* box : form.findChildren<QGroupBox*>())
    box->setStyleSheet(QString::fromLatin1(kGroupBoxStyle));
}

QPushButton* AddJobButton(QWidget& box, const char* name, const QRect& place) {
  auto* button = new QPushButton(&box);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::NoFocus);  // the fields' tab order stays as it is
  button->setHidden(true);
  return button;
}

}  // namespace vane::window
