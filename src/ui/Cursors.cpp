/*
 * Loads the program's own cursor pictures from the compiled-in resources and turns cursor numbers
 * into Qt cursors. LoadCursorResource reads the picture and pairs it with a hot spot; QtCursor
 * maps the standard numbers to Qt's shapes and looks positive ones up in the screen's table.
 * Whatever yields no picture ends as the arrow.
 */
#include "ui/Cursors.h"

#include <QCursor>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <string>

#include "ui/Screen.h"
#include "ui/internal/ScreenInternal.h"

// Q_INIT_RESOURCE must be used outside any namespace, hence this function at file level.
inline void InitKorvatResources() { Q_INIT_RESOURCE(korvat); }

namespace ui {

// Defined here so that the header needs no Qt types. Copies of a CursorShape share one Picture,
// which is const to them.
struct CursorShape::Picture {
  QImage image;
  QPoint hotSpot;
};

int CursorShape::Width() const { return picture_ ? picture_->image.width() : 32; }
int CursorShape::Height() const { return picture_ ? picture_->image.height() : 32; }
Point CursorShape::HotSpot() const {
  return picture_ ? Point{picture_->hotSpot.x(), picture_->hotSpot.y()} : Point{0, 0};
}

namespace {

// The hot spot listed for a cursor in resources/cursors/hotspots.txt ("NAME x y" lines,
// "#" starts a comment), if any.
bool ListedHotSpot(std::string_view name, QPoint& at) {
  // The first well-formed line for the name wins, and the name must match in case. `at` is written
  // only on success, so the caller's default survives a missing file or entry.
  QFile f(QStringLiteral(":/cursors/hotspots.txt"));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  while (!f.atEnd()) {
    QString line = QString::fromUtf8(f.readLine());
    const qsizetype hash = line.indexOf('#');
    // Cutting at the "#" first allows a remark after the numbers: "NAME 3 4 # tip" still splits
    // into three parts.
    if (hash >= 0) line.truncate(hash);
    const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
    // readLine() keeps the line end, which sticks to the last part; trimming removes it before the
    // number is read.
    if (parts.size() != 3 || parts[0].trimmed() != wanted) continue;
    bool okX = false, okY = false;
    const int x = parts[1].trimmed().toInt(&okX), y = parts[2].trimmed().toInt(&okY);
    if (!okX || !okY) continue;
    at = QPoint(x, y);
    return true;
  }
  return false;
}

}  // namespace

CursorShape LoadCursorResource(std::string_view name) {
  InitKorvatResources();
  CursorShape shape;
  const QString path = QStringLiteral(":/cursors/") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
                       QStringLiteral(".png");
  QImage image(path);
  if (image.isNull()) return shape;
  auto picture = std::make_shared<CursorShape::Picture>();
  picture->image = image.convertToFormat(QImage::Format_ARGB32);
  // The centre is the default, 16, 16 for a 32 by 32 picture; ListedHotSpot overwrites it only
  // when it finds an entry.
  QPoint hot(image.width() / 2, image.height() / 2);
  ListedHotSpot(name, hot);
  picture->hotSpot = hot;
  shape.picture_ = std::move(picture);
  return shape;
}

namespace internal {

// Standard numbers go straight to a Qt shape, several of them sharing one. Zero or negative
// numbers without a case fall through to the arrow.
QCursor QtCursor(int number) {
  switch (number) {
    case crDefault:
    case crArrow: return QCursor(Qt::ArrowCursor);
    case -1: return QCursor(Qt::BlankCursor);  // crNone
    case crCross: return QCursor(Qt::CrossCursor);
    case crIBeam: return QCursor(Qt::IBeamCursor);
    case -5: return QCursor(Qt::SizeAllCursor);   // crSize
    case -6: return QCursor(Qt::SizeBDiagCursor);  // crSizeNESW
    case -7: return QCursor(Qt::SizeVerCursor);    // crSizeNS
    case -8: return QCursor(Qt::SizeFDiagCursor);  // crSizeNWSE
    case -9: return QCursor(Qt::SizeHorCursor);    // crSizeWE
    case -10: return QCursor(Qt::UpArrowCursor);   // crUpArrow
    case crHourGlass: return QCursor(Qt::WaitCursor);
    case crDrag: return QCursor(Qt::DragMoveCursor);
    case crNoDrop: return QCursor(Qt::ForbiddenCursor);
    case -14: return QCursor(Qt::SplitHCursor);  // crHSplit
    case -15: return QCursor(Qt::SplitVCursor);  // crVSplit
    case -16: return QCursor(Qt::DragCopyCursor);  // crMultiDrag
    case -17: return QCursor(Qt::BusyCursor);  // crSQLWait
    case -18: return QCursor(Qt::ForbiddenCursor);  // crNo
    case -19: return QCursor(Qt::BusyCursor);  // crAppStart
    case -20: return QCursor(Qt::WhatsThisCursor);  // crHelp
    case crHandPoint: return QCursor(Qt::PointingHandCursor);
    case crSizeAll: return QCursor(Qt::SizeAllCursor);
    default: break;
  }
  // Only positive numbers reach the screen's table; an entry without a picture also gives the
  // arrow.
  if (number > 0) {
    const CursorShape& shape = Screen().Cursors(number);
    if (const CursorShape::Picture* pic = shape.GetPicture())
      return QCursor(QPixmap::fromImage(pic->image), pic->hotSpot.x(), pic->hotSpot.y());
  }
  return QCursor(Qt::ArrowCursor);
}

}  // namespace internal
}  // namespace ui
