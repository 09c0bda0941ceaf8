#include "ui/picture/Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "ui/internal/FontBuild.h"
#include "ui/picture/Bitmap.h"

namespace ui {

namespace {

// Every shape is rasterised here, on the bitmap's own bytes, so that the pixels are the same
// on every machine; Qt draws nothing but glyphs.
class Raster {
 public:
  Raster(Bitmap& b, std::uint8_t* pixels)
      : bmp_(b), pixels_(pixels), w_(b.Width()), h_(b.Height()), bpp_(b.BytesPerPixel()), indexed_(b.Indexed()),
        mask_(indexed_ ? (1u << BitsPerPixel(b.GetPixelFormat())) - 1 : 0xFFFFFFu) {}

  int Width() const { return w_; }
  int Height() const { return h_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  std::uint32_t Mask() const { return mask_; }

  // The value the bitmap stores for the colour.
  std::uint32_t Value(TColor c) const {
    c = ResolveColor(c);
    if (indexed_) return static_cast<std::uint32_t>(NearestPaletteIndex(bmp_.Palette(), c));
    return static_cast<std::uint32_t>(GetBValue(c) | (GetGValue(c) << 8) | (GetRValue(c) << 16));
  }

  int BytesPerPixel() const { return bpp_; }
  std::uint8_t* Row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * w_ * bpp_; }
  std::uint32_t Get(int x, int y) const {
    const std::uint8_t* p = Row(y) + static_cast<std::ptrdiff_t>(x) * bpp_;
    if (bpp_ == 1) return p[0];
    return p[0] | (p[1] << 8) | (p[2] << 16);
  }
  void Put(int x, int y, std::uint32_t v) {
    std::uint8_t* p = Row(y) + static_cast<std::ptrdiff_t>(x) * bpp_;
    p[0] = static_cast<std::uint8_t>(v);
    if (bpp_ == 1) return;
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
  }
  void Apply(int x, int y, std::uint32_t v, PenMode mode) {
    if (!Inside(x, y)) return;
    switch (mode) {
      case PenMode::Copy: Put(x, y, v); break;
      case PenMode::Xor: Put(x, y, (Get(x, y) ^ v) & mask_); break;
      case PenMode::Not: Put(x, y, ~Get(x, y) & mask_); break;
    }
  }
  // Pixels x0 .. x1 - 1 of row y, cut to the bitmap.
  void Span(int x0, int x1, int y, std::uint32_t v) {
    if (y < 0 || y >= h_) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, w_);
    if (x0 >= x1) return;
    std::uint8_t* p = Row(y) + static_cast<std::ptrdiff_t>(x0) * bpp_;
    const std::size_t n = static_cast<std::size_t>(x1 - x0);
    if (bpp_ == 1) {
      std::memset(p, static_cast<int>(v), n);
      return;
    }
    // One pixel, then the filled part copied onto the rest in doubling steps.
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    if (bpp_ == 4 && n > 1) {
      for (std::size_t i = 1; i < n; ++i) {
        p[4 * i] = p[0];
        p[4 * i + 1] = p[1];
        p[4 * i + 2] = p[2];
      }
      return;
    }
    const std::size_t total = n * 3;
    for (std::size_t done = 3; done < total;) {
      const std::size_t step = std::min(done, total - done);
      std::memcpy(p + done, p, step);
      done += step;
    }
  }

 private:
  Bitmap& bmp_;
  std::uint8_t* pixels_;
  int w_, h_, bpp_;
  bool indexed_;
  std::uint32_t mask_;
};

// Points of the Bresenham line from a towards b, b itself included or not.
void AppendLine(std::vector<Point>& out, Point a, Point b, bool includeEnd) {
  const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
  const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  int x = a.x, y = a.y;
  for (;;) {
    if (x == b.x && y == b.y) {
      if (includeEnd) out.push_back({x, y});
      return;
    }
    out.push_back({x, y});
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

Rect Normalized(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

// The pixels a pen of width w may cover along the points.
Rect PenBounds(const std::vector<Point>& points, int w) {
  if (points.empty()) return {};
  Rect r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  return {r.left - w / 2, r.top - w / 2, r.right - w / 2 + w, r.bottom - w / 2 + w};
}

// Applies the pen to the points of one line: a square of pen width at each, each pixel once
// (lines of a polyline are drawn one by one, as the platform does).
void Stroke(Raster& raster, const ui::Pen& pen, const std::vector<Point>& path) {
  const std::uint32_t v = raster.Value(pen.Color());
  const int w = pen.Width();
  if (w == 1 && pen.Mode() == PenMode::Copy) {
    for (const Point& p : path)
      if (raster.Inside(p.x, p.y)) raster.Put(p.x, p.y, v);
    return;
  }
  std::vector<Point> pixels;
  pixels.reserve(path.size() * static_cast<std::size_t>(w) * w);
  for (const Point& p : path)
    for (int dy = 0; dy < w; ++dy)
      for (int dx = 0; dx < w; ++dx) {
        const Point q{p.x + dx - w / 2, p.y + dy - w / 2};
        if (raster.Inside(q.x, q.y)) pixels.push_back(q);
      }
  std::sort(pixels.begin(), pixels.end(), [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  for (const Point& p : pixels) raster.Apply(p.x, p.y, v, pen.Mode());
}

// Pen ring and brush core of a convex shape given by its inside test: a pixel is pen when it
// is inside but not all four pixels at pen-width distance are.
template <class InsideFn>
void FillConvex(Raster& raster, const Rect& bounds, const ui::Pen& pen, const ui::Brush& brush, InsideFn inside) {
  const int w = pen.Width();
  const std::uint32_t penValue = raster.Value(pen.Color());
  const std::uint32_t brushValue = raster.Value(brush.Color());
  const bool fill = brush.Style() == BrushStyle::Solid;
  const int x0 = std::max(bounds.left, 0), x1 = std::min(bounds.right, raster.Width());
  const int y0 = std::max(bounds.top, 0), y1 = std::min(bounds.bottom, raster.Height());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (!inside(x, y)) continue;
      const bool core = inside(x - w, y) && inside(x + w, y) && inside(x, y - w) && inside(x, y + w);
      if (!core)
        raster.Apply(x, y, penValue, pen.Mode());
      else if (fill)
        raster.Put(x, y, brushValue);
    }
}

QFont CanvasFont(const Font& f) {
  if (!QGuiApplication::instance()) throw std::logic_error("text can be drawn only once the application exists");
  return internal::BuildQFont(f, internal::Smoothing::None);
}

// Converts the stored values of one bitmap into those of another, colour by colour.
class ValueConverter {
 public:
  ValueConverter(const Bitmap& from, const Raster& to, const Bitmap& toBitmap)
      : fromIndexed_(from.Indexed()), toIndexed_(toBitmap.Indexed()), to_(to) {
    if (fromIndexed_) {
      const auto& pal = from.Palette();
      const bool samePalette = toIndexed_ && pal == toBitmap.Palette();
      for (int i = 0; i < 256; ++i) {
        if (samePalette)
          table_[i] = static_cast<std::uint32_t>(i) & to.Mask();
        else
          table_[i] = to.Value(static_cast<std::size_t>(i) < pal.size() ? pal[i] : clBlack);
      }
    }
  }
  std::uint32_t operator()(std::uint32_t v) {
    if (fromIndexed_) return table_[v & 0xFF];
    if (!toIndexed_) return v;
    auto it = cache_.find(v);
    if (it != cache_.end()) return it->second;
    const TColor c = RGB(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                         static_cast<int>(v & 0xFF));
    return cache_[v] = to_.Value(c);
  }

 private:
  bool fromIndexed_, toIndexed_;
  const Raster& to_;
  std::array<std::uint32_t, 256> table_{};
  std::unordered_map<std::uint32_t, std::uint32_t> cache_;
};

std::uint32_t Combine(CopyMode mode, std::uint32_t s, std::uint32_t d, std::uint32_t mask) {
  switch (mode) {
    case CopyMode::SrcCopy: return s;
    case CopyMode::SrcAnd: return s & d;
    case CopyMode::SrcPaint: return s | d;
    case CopyMode::SrcInvert: return s ^ d;
    case CopyMode::SrcErase: return s & ~d & mask;
    case CopyMode::NotSrcCopy: return ~s & mask;
  }
  return s;
}

}  // namespace

Canvas::Canvas(Bitmap& target) : target_(&target) {}

void Canvas::Changed(const Rect& area) { target_->Changed(area); }

void Canvas::LineTo(int x, int y) {
  std::vector<Point> path;
  AppendLine(path, penPos_, {x, y}, false);
  Raster raster(*target_, target_->Row(0));
  Stroke(raster, pen_, path);
  penPos_ = {x, y};
  Changed(PenBounds(path, pen_.Width()));
}

void Canvas::Polyline(const std::vector<Point>& points) {
  if (points.size() < 2) return;
  Raster raster(*target_, target_->Row(0));
  std::vector<Point> path;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    path.clear();
    AppendLine(path, points[i], points[i + 1], false);
    Stroke(raster, pen_, path);
  }
  Changed(PenBounds(points, pen_.Width()));
}

void Canvas::Polygon(const std::vector<Point>& points) {
  if (points.size() < 2) return;
  Raster raster(*target_, target_->Row(0));
  const std::size_t n = points.size();
  if (brush_.Style() == BrushStyle::Solid) {
    const std::uint32_t v = raster.Value(brush_.Color());
    int ymin = points[0].y, ymax = points[0].y;
    for (const Point& p : points) {
      ymin = std::min(ymin, p.y);
      ymax = std::max(ymax, p.y);
    }
    // The corners are pixel centres, as the outline's lines take them: a pixel is filled
    // when its centre (x, y) lies inside, each side counting from its top end down to, not
    // including, its bottom end, and each span from its left crossing up to its right one.
    // Crossings are kept as their ceilings, computed exactly: the first pixel at or right of it.
    std::vector<long long> xs;
    for (int y = std::max(ymin, 0); y < std::min(ymax, raster.Height()); ++y) {
      xs.clear();
      for (std::size_t i = 0; i < n; ++i) {
        const Point a = points[i], b = points[(i + 1) % n];
        if (a.y == b.y) continue;
        if (y < std::min(a.y, b.y) || y >= std::max(a.y, b.y)) continue;
        long long num = static_cast<long long>(y - a.y) * (b.x - a.x), den = b.y - a.y;
        if (den < 0) {
          num = -num;
          den = -den;
        }
        const long long ceilDiv = num >= 0 ? (num + den - 1) / den : -((-num) / den);
        xs.push_back(a.x + ceilDiv);
      }
      std::sort(xs.begin(), xs.end());
      for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
        const long long lo = std::max(xs[k], -1LL), hi = std::min(xs[k + 1], raster.Width() + 1LL);
        if (lo < hi) raster.Span(static_cast<int>(lo), static_cast<int>(hi), y, v);
      }
    }
  }
  std::vector<Point> path;
  for (std::size_t i = 0; i < n; ++i) {
    path.clear();
    AppendLine(path, points[i], points[(i + 1) % n], false);
    Stroke(raster, pen_, path);
  }
  // The fill lies within the corners' columns and rows, the outline within the pen's reach.
  Changed(PenBounds(points, std::max(pen_.Width(), 2)));
}

void Canvas::FillRect(const Rect& r) {
  if (brush_.Style() == BrushStyle::Clear || r.right <= r.left || r.bottom <= r.top) return;
  Raster raster(*target_, target_->Row(0));
  const std::uint32_t v = raster.Value(brush_.Color());
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, raster.Height()); ++y) raster.Span(r.left, r.right, y, v);
  Changed(r);
}

void Canvas::FrameRect(const Rect& r) {
  if (brush_.Style() == BrushStyle::Clear || r.right <= r.left || r.bottom <= r.top) return;
  Raster raster(*target_, target_->Row(0));
  const std::uint32_t v = raster.Value(brush_.Color());
  raster.Span(r.left, r.right, r.top, v);
  raster.Span(r.left, r.right, r.bottom - 1, v);
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, raster.Height()); ++y) {
    raster.Span(r.left, r.left + 1, y, v);
    raster.Span(r.right - 1, r.right, y, v);
  }
  Changed(r);
}

void Canvas::Rectangle(const Rect& rect) {
  const Rect r = Normalized(rect);
  if (r.right == r.left || r.bottom == r.top) return;
  Raster raster(*target_, target_->Row(0));
  FillConvex(raster, r, pen_, brush_, [&r](int x, int y) { return r.Contains({x, y}); });
  Changed(r);
}

void Canvas::Ellipse(const Rect& rect) {
  const Rect r = Normalized(rect);
  if (r.right == r.left || r.bottom == r.top) return;
  Raster raster(*target_, target_->Row(0));
  // In doubled coordinates the pixel centre is (2x + 1, 2y + 1) and the ellipse has its centre
  // at (left + right, top + bottom) and radii (right - left, bottom - top): exact integers,
  // so the shape is symmetric in both axes.
  __extension__ typedef __int128 Wide;
  const Wide a = r.right - r.left, b = r.bottom - r.top;
  const Wide a2 = a * a, b2 = b * b, limit = a2 * b2;
  const int cx = r.left + r.right, cy = r.top + r.bottom;
  auto inside = [&](int x, int y) {
    if (!r.Contains({x, y})) return false;
    const Wide dx = 2 * x + 1 - cx, dy = 2 * y + 1 - cy;
    return dx * dx * b2 + dy * dy * a2 <= limit;
  };
  FillConvex(raster, r, pen_, brush_, inside);
  Changed(r);
}

void Canvas::FloodFill(int x, int y, TColor color, FillStyle style) {
  if (brush_.Style() == BrushStyle::Clear) return;
  Raster raster(*target_, target_->Row(0));
  if (!raster.Inside(x, y)) return;
  const Bitmap& bmp = *target_;
  // Which stored values the fill may enter. On an indexed bitmap the colour counts as the
  // palette entry it would be stored as, and indices compare by their colours.
  std::array<bool, 256> indexOk{};
  std::uint32_t colorValue = raster.Value(color);
  if (bmp.Indexed()) {
    const auto& pal = bmp.Palette();
    auto colorOf = [&pal](std::size_t i) { return i < pal.size() ? pal[i] : clBlack; };
    const TColor target = colorOf(colorValue);
    for (std::size_t i = 0; i < 256; ++i) {
      const bool same = colorOf(i) == target;
      indexOk[i] = style == FillStyle::Surface ? same : !same;
    }
  }
  const bool indexed = bmp.Indexed();
  auto enterable = [&](int px, int py) {
    const std::uint32_t v = raster.Get(px, py);
    if (indexed) return indexOk[v & 0xFF];
    return style == FillStyle::Surface ? v == colorValue : v != colorValue;
  };
  if (!enterable(x, y)) return;

  const int w = raster.Width(), h = raster.Height();
  const std::uint32_t fill = raster.Value(brush_.Color());
  // Which pixels the fill has taken: a map of the bitmap's size kept all clear between fills,
  // so that a fill touches only the pixels of its own region and their neighbours.
  static thread_local std::vector<std::uint8_t> done;
  const std::size_t size = static_cast<std::size_t>(w) * h;
  if (done.size() < size) done.assign(size, 0);
  struct Run {
    int y, left, right;  // right included
  };
  Rect filled{x, y, x + 1, y + 1};
  {
    // The map is cleared again whatever happens, so that the next fill finds it clear.
    struct Runs {
      std::vector<Run> list;
      int width;
      ~Runs() {
        for (const Run& r : list)
          std::memset(done.data() + static_cast<std::size_t>(r.y) * width + r.left, 0,
                      static_cast<std::size_t>(r.right - r.left + 1));
      }
    } taken{{}, w};
    std::vector<Run>& runs = taken.list;
    auto open = [&](int px, int py) { return !done[static_cast<std::size_t>(py) * w + px] && enterable(px, py); };
    std::vector<Point> seeds{{x, y}};
    while (!seeds.empty()) {
      const Point s = seeds.back();
      seeds.pop_back();
      if (!open(s.x, s.y)) continue;
      int lx = s.x, rx = s.x;
      while (lx > 0 && open(lx - 1, s.y)) --lx;
      while (rx < w - 1 && open(rx + 1, s.y)) ++rx;
      runs.push_back({s.y, lx, rx});
      std::memset(done.data() + static_cast<std::size_t>(s.y) * w + lx, 1, static_cast<std::size_t>(rx - lx + 1));
      filled = BoundingUnion(filled, {lx, s.y, rx + 1, s.y + 1});
      for (const int ny : {s.y - 1, s.y + 1}) {
        if (ny < 0 || ny >= h) continue;
        bool inRun = false;
        for (int px = lx; px <= rx; ++px) {
          const bool o = open(px, ny);
          if (o && !inRun) seeds.push_back({px, ny});
          inRun = o;
        }
      }
    }
    // Painted only now, so that the fill colour never changes what counts as the region.
    for (const Run& r : runs) raster.Span(r.left, r.right + 1, r.y, fill);
  }
  Changed(filled);
}

TColor Canvas::Pixel(int x, int y) const { return target_->Pixel(x, y); }

void Canvas::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= target_->Width() || y >= target_->Height()) return;
  target_->SetPixel(x, y, color);
  Changed({x, y, x + 1, y + 1});
}

int Canvas::TextWidth(const std::string& text) const {
  return QFontMetrics(CanvasFont(font_)).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

int Canvas::TextHeight(const std::string&) const { return QFontMetrics(CanvasFont(font_)).height(); }

Rect Canvas::DrawText(const Rect* clip, int x, int y, const std::string& text) {
  const QFont font = CanvasFont(font_);
  const QFontMetrics metrics(font);
  const QString s = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
  if (s.isEmpty()) return {};
  // A margin round the text cell catches glyph parts that reach out of it (italics).
  const int margin = metrics.height();
  QImage glyphs(metrics.horizontalAdvance(s) + 2 * margin, metrics.height() + 2 * margin,
                QImage::Format_ARGB32_Premultiplied);
  glyphs.fill(Qt::transparent);
  const TColor c = ResolveColor(font_.Color());
  {
    QPainter painter(&glyphs);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    painter.setPen(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    painter.drawText(margin, margin + metrics.ascent(), s);
  }
  Raster raster(*target_, target_->Row(0));
  const std::uint32_t v = raster.Value(c);
  Rect area{0, 0, raster.Width(), raster.Height()};
  if (clip) {
    area.left = std::max(area.left, clip->left);
    area.top = std::max(area.top, clip->top);
    area.right = std::min(area.right, clip->right);
    area.bottom = std::min(area.bottom, clip->bottom);
  }
  for (int gy = 0; gy < glyphs.height(); ++gy) {
    const int ty = y - margin + gy;
    if (ty < area.top || ty >= area.bottom) continue;
    const auto* row = reinterpret_cast<const QRgb*>(glyphs.constScanLine(gy));
    for (int gx = 0; gx < glyphs.width(); ++gx) {
      const int tx = x - margin + gx;
      if (tx < area.left || tx >= area.right) continue;
      if (qAlpha(row[gx]) >= 128) raster.Put(tx, ty, v);
    }
  }
  return Intersection(area, Bounds(x - margin, y - margin, glyphs.width(), glyphs.height()));
}

void Canvas::TextOut(int x, int y, const std::string& text) {
  const int width = TextWidth(text);
  Rect background;
  if (brush_.Style() == BrushStyle::Solid) {
    Raster raster(*target_, target_->Row(0));
    const std::uint32_t v = raster.Value(brush_.Color());
    const int height = TextHeight(text);
    for (int ty = y; ty < y + height; ++ty) raster.Span(x, x + width, ty, v);
    background = Bounds(x, y, width, height);
  }
  const Rect glyphs = DrawText(nullptr, x, y, text);
  penPos_ = {x + width, y};
  Changed(BoundingUnion(background, glyphs));
}

void Canvas::TextRect(const Rect& r, int x, int y, const std::string& text) {
  if (brush_.Style() == BrushStyle::Solid) {
    Raster raster(*target_, target_->Row(0));
    const std::uint32_t v = raster.Value(brush_.Color());
    for (int ty = r.top; ty < r.bottom; ++ty) raster.Span(r.left, r.right, ty, v);
  }
  const Rect glyphs = DrawText(&r, x, y, text);
  Changed(BoundingUnion(brush_.Style() == BrushStyle::Solid ? r : Rect{}, glyphs));
}

void Canvas::Blit(const Rect& dest, const Bitmap& sourceBitmap, const Rect& sourceRect, bool keyed, TColor key) {
  const int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
  const int sw = sourceRect.right - sourceRect.left, sh = sourceRect.bottom - sourceRect.top;
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0 || sourceBitmap.Empty() || target_->Empty()) return;

  const bool mirrorX = (dw < 0) != (sw < 0), mirrorY = (dh < 0) != (sh < 0);
  const int dl = std::min(dest.left, dest.right), dt = std::min(dest.top, dest.bottom);
  const int sl = std::min(sourceRect.left, sourceRect.right), st = std::min(sourceRect.top, sourceRect.bottom);
  const int adw = std::abs(dw), adh = std::abs(dh), asw = std::abs(sw), ash = std::abs(sh);
  const ui::CopyMode mode = keyed ? ui::CopyMode::SrcCopy : copyMode_;
  // Pixel for pixel, unscaled and unmirrored.
  const bool shifted = adw == asw && adh == ash && !mirrorX && !mirrorY;
  const bool sameLayout = sourceBitmap.GetPixelFormat() == target_->GetPixelFormat() &&
                          (!sourceBitmap.Indexed() || sourceBitmap.Palette() == target_->Palette());
  const Rect destArea{dl, dt, dl + adw, dt + adh};

  // The same plain copy as the last one onto an unchanged bitmap: only what the source
  // changed since needs copying again (a floor frame copied to its form every tick).
  Bitmap::CopyRecord& record = target_->lastCopy_;
  const bool plainShift = shifted && sameLayout && !keyed && mode == ui::CopyMode::SrcCopy && &sourceBitmap != target_;
  if (plainShift && record.source == &sourceBitmap && record.dest == dest && record.sourceRect == sourceRect &&
      record.ownCount == target_->ChangeCount() && !target_->rowsOpen_) {
    const int bpp = target_->BytesPerPixel();
    const Rect from = Intersection({sl, st, sl + asw, st + ash}, {0, 0, sourceBitmap.Width(), sourceBitmap.Height()});
    auto copy = [&](const Rect& changed) {
      Rect s = Intersection(changed, from);
      Rect d{s.left - sl + dl, s.top - st + dt, s.right - sl + dl, s.bottom - st + dt};
      d = Intersection(d, {0, 0, target_->Width(), target_->Height()});
      if (IsEmptyRect(d)) return;
      const std::size_t bytes = static_cast<std::size_t>(d.right - d.left) * bpp;
      for (int y = d.top; y < d.bottom; ++y)
        std::memcpy(target_->Row(y) + static_cast<std::ptrdiff_t>(d.left) * bpp,
                    sourceBitmap.ScanLine(y - dt + st) + static_cast<std::ptrdiff_t>(d.left - dl + sl) * bpp, bytes);
      target_->NoteChange(d);
    };
    if (sourceBitmap.ChangesSince(record.sourceCount, copy)) {
      record.sourceCount = sourceBitmap.ChangeCount();
      record.ownCount = target_->ChangeCount();
      Changed({});
      return;
    }
  }

  // A copy within one bitmap reads from a snapshot, so that overlapping areas come out whole.
  std::unique_ptr<Bitmap> snapshot;
  const Bitmap* src = &sourceBitmap;
  if (src == target_) {
    snapshot = std::make_unique<Bitmap>();
    snapshot->Assign(sourceBitmap);
    src = snapshot.get();
  }

  Raster raster(*target_, target_->Row(0));
  const int sbpp = src->BytesPerPixel(), dbpp = raster.BytesPerPixel();
  const bool srcIndexed = src->Indexed();
  key = ResolveColor(key);
  std::array<bool, 256> keyIndex{};
  std::uint32_t keyValue = 0;
  if (keyed) {
    if (srcIndexed) {
      const auto& pal = src->Palette();
      for (std::size_t i = 0; i < 256; ++i) keyIndex[i] = (i < pal.size() ? pal[i] : clBlack) == key;
    } else {
      keyValue = static_cast<std::uint32_t>(GetBValue(key) | (GetGValue(key) << 8) | (GetRValue(key) << 16));
    }
  }
  const std::uint32_t mask = raster.Mask();
  const bool plainRows = !keyed && mode == ui::CopyMode::SrcCopy && !mirrorX && adw == asw && sameLayout;

  // Destination columns that fall on the bitmap and on source pixels.
  const int x0 = std::max(dl, 0), x1 = std::min(dl + adw, raster.Width());
  std::vector<int> columns;  // source x for destination x0 + i, when scaled or mirrored
  if (!shifted) {
    for (int x = x0; x < x1; ++x) {
      int i = static_cast<int>(static_cast<long long>(x - dl) * asw / adw);
      if (mirrorX) i = asw - 1 - i;
      columns.push_back(sl + i);
    }
  }
  // Unscaled, the columns that lie on the source too.
  const int cx0 = std::max(x0, dl - sl), cx1 = std::min(x1, dl + (src->Width() - sl));
  // Source values the same in the destination: true colour both, or the same palette.
  const bool sameValues = sameLayout || (!srcIndexed && !target_->Indexed());
  const bool keyedSprite = shifted && keyed && sameValues && sbpp == 3 && dbpp == 3;
  std::optional<ValueConverter> convert;
  if (!plainRows && !keyedSprite) convert.emplace(*src, raster, *target_);
  const std::uint8_t* const srcEnd = src->ScanLine(0) + static_cast<std::ptrdiff_t>(src->Width()) * src->Height() * sbpp;
  for (int y = std::max(dt, 0); y < std::min(dt + adh, raster.Height()); ++y) {
    int j = static_cast<int>(static_cast<long long>(y - dt) * ash / adh);
    if (mirrorY) j = ash - 1 - j;
    const int sy = st + j;
    if (sy < 0 || sy >= src->Height()) continue;
    const std::uint8_t* srow = src->ScanLine(sy);
    std::uint8_t* drow = raster.Row(y);
    if (plainRows) {
      // Same layout, no scaling: one copy of the part of the row that lies on both bitmaps.
      if (cx0 < cx1)
        std::memcpy(drow + static_cast<std::ptrdiff_t>(cx0) * sbpp,
                    srow + static_cast<std::ptrdiff_t>(sl + (cx0 - dl)) * sbpp,
                    static_cast<std::size_t>(cx1 - cx0) * sbpp);
      continue;
    }
    if (keyedSprite) {
      // A sprite onto the floor: true colour both, every pixel but the key colour's copied.
      const std::uint8_t* p = srow + static_cast<std::ptrdiff_t>(sl + (cx0 - dl)) * 3;
      std::uint8_t* q = drow + static_cast<std::ptrdiff_t>(cx0) * 3;
      for (int x = cx0; x < cx1; ++x, p += 3, q += 3) {
        std::uint32_t v;
        if (p + 4 <= srcEnd) {
          std::memcpy(&v, p, 4);
          v &= 0xFFFFFFu;
        } else {
          v = p[0] | (p[1] << 8) | (p[2] << 16);
        }
        // Without a branch: a key pixel copies the destination onto itself.
        const std::uint8_t* from = v == keyValue ? q : p;
        q[0] = from[0];
        q[1] = from[1];
        q[2] = from[2];
      }
      continue;
    }
    const int from = shifted ? cx0 : x0, to = shifted ? cx1 : x1;
    for (int x = from; x < to; ++x) {
      const int sx = shifted ? sl + (x - dl) : columns[static_cast<std::size_t>(x - x0)];
      if (sx < 0 || sx >= src->Width()) continue;
      const std::uint8_t* p = srow + static_cast<std::ptrdiff_t>(sx) * sbpp;
      const std::uint32_t s = sbpp == 1 ? p[0] : static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
      if (keyed && (srcIndexed ? keyIndex[s] : s == keyValue)) continue;
      const std::uint32_t sv = (*convert)(s);
      std::uint8_t* q = drow + static_cast<std::ptrdiff_t>(x) * dbpp;
      const std::uint32_t d = dbpp == 1 ? q[0] : static_cast<std::uint32_t>(q[0] | (q[1] << 8) | (q[2] << 16));
      const std::uint32_t out = mode == ui::CopyMode::SrcCopy ? sv : Combine(mode, sv, d, mask);
      q[0] = static_cast<std::uint8_t>(out);
      if (dbpp > 1) {
        q[1] = static_cast<std::uint8_t>(out >> 8);
        q[2] = static_cast<std::uint8_t>(out >> 16);
      }
    }
  }
  target_->NoteChange(destArea);
  if (plainShift) record = {&sourceBitmap, sourceBitmap.ChangeCount(), target_->ChangeCount(), dest, sourceRect};
  Changed({});
}

void Canvas::CopyRect(const Rect& dest, const Canvas& source, const Rect& sourceRect) {
  Blit(dest, source.Target(), sourceRect, false, 0);
}

void Canvas::Draw(int x, int y, const Bitmap& bitmap) {
  Blit({x, y, x + bitmap.Width(), y + bitmap.Height()}, bitmap, {0, 0, bitmap.Width(), bitmap.Height()},
       bitmap.Transparent(), bitmap.TransparentColor());
}

void Canvas::StretchDraw(const Rect& r, const Bitmap& bitmap) {
  Blit(r, bitmap, {0, 0, bitmap.Width(), bitmap.Height()}, bitmap.Transparent(), bitmap.TransparentColor());
}

}  // namespace ui
