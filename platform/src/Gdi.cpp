// Headless GDI: counted objects, logged device contexts, rasters.

#include <platform/Gdi.h>
#include <platform/Window.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace platform {
namespace {

// Emulates the drawing part of Win32 GDI in memory: drawing calls become log lines and, where a
// surface exists, pixels as well. One process-wide Gdi holds the handle tables; a typical public
// call finds its Dc there, locks it, changes its State or paints through a Painter, then records
// itself with note. Each Dc has its own lock and the tables share another; where both are held,
// the Dc lock is taken first. A window has pixels only after enableRaster, while a memory context
// draws on its selected bitmap. Contexts must be given back through the call that matches how they
// were obtained.
struct Object {
  UINT type = 0;
  LOGPEN pen;
  LOGBRUSH brush;
  LOGFONTA font;
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;  // bitmaps
  bool stock = false;
  int selections = 0;  // contexts that hold it selected
};

struct Raster {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
};

// Copied whole by SaveDC and RestoreDC, so a new attribute added here is saved and restored
// without further code. The handles held here do not own their objects.
struct State {
  HGDIOBJ pen, brush, font, bitmap;
  HPALETTE palette = nullptr;
  COLORREF bk = RGB(255, 255, 255), text = 0;
  int bkMode = OPAQUE, rop2 = R2_COPYPEN, polyFill = ALTERNATE, stretch = BLACKONWHITE;
  int mapMode = MM_TEXT;
  POINT pos, brushOrg;
};

// The kind decides which call may release the context (ReleaseDC, EndPaint or DeleteDC) and
// whether it draws on a bitmap or on a window raster.
enum class Kind { client, window, screen, paint, memory };

struct Dc {
  Kind kind = Kind::client;
  HWND hwnd = nullptr;
  // Guards the log, the current state and the saved states. The kind and hwnd are set once in
  // newDc before the handle is published, so they are read without it.
  std::mutex lock;
  std::vector<std::string> log;
  State s;
  // Saved copies add nothing to the selection counts of their objects; only the current state is
  // counted.
  std::vector<State> saved;
};

constexpr COLORREF kSysColors[25] = {
    RGB(200, 200, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128),
    RGB(212, 208, 200), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(212, 208, 200), RGB(212, 208, 200),
    RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255), RGB(212, 208, 200),
    RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),
    RGB(255, 255, 225)};

// Both handle tables draw from the same counter, so a value names either an object or a context,
// not both. Code holding this lock must not wait for a Dc lock, because drawing calls take the two
// in the opposite order.
struct Gdi {
  std::mutex lock;
  // Raw pointers obtained through object() are good only while the lock is held, since
  // DeleteObject may erase the entry afterwards.
  std::map<void*, std::shared_ptr<Object>> objects;
  // Shared ownership lets findDc hand out a context that stays alive for the running call even if
  // its handle is dropped meanwhile.
  std::map<void*, std::shared_ptr<Dc>> dcs;
  std::map<HWND, Raster> rasters;
  std::map<HWND, std::vector<std::string>> windowLogs;
  std::vector<void*> stock;     // by stock index, null where none
  std::vector<void*> sysBrush;  // by colour index
  // Starts far above 25, so no real handle can be mistaken for the small COLOR_x + 1 values that
  // brushColor accepts. It only moves up, so the handle of a deleted object is not given out
  // again.
  uintptr_t next = 0x7F000000;
  // Counts objects that are not stock; DeleteObject lowers it, and gdiObjectCount reports it so
  // that leaks show up.
  int live = 0;

  // The caller must hold the lock, except during the first build in gdi(), when no other thread
  // can see the instance yet. Handles step by 8: the first is 0x7F000000, the next 0x7F000008.
  void* add(std::shared_ptr<Object> o) {
    void* h = reinterpret_cast<void*>(next);
    next += 8;
    if (!o->stock) ++live;
    objects.emplace(h, std::move(o));
    return h;
  }
  // Sets the stock flag before calling add, which is what keeps these objects out of the live
  // count. Types without a branch, such as palettes, carry no data beyond their type.
  void* addStock(UINT type, COLORREF color, UINT style) {
    auto o = std::make_shared<Object>();
    o->type = type;
    o->stock = true;
    if (type == OBJ_PEN) {
      o->pen.lopnStyle = style;
      o->pen.lopnWidth.x = 1;
      o->pen.lopnColor = color;
    } else if (type == OBJ_BRUSH) {
      o->brush.lbStyle = style;
      o->brush.lbColor = color;
    } else if (type == OBJ_FONT) {
      o->font.lfHeight = 16;
      std::strcpy(o->font.lfFaceName, "System");
    } else if (type == OBJ_BITMAP) {
      o->width = o->height = 1;
      o->pixels.assign(1, 0);
    }
    return add(o);
  }
  // Unknown and null handles both give null, so callers can pass on whatever they were handed. The
  // caller must hold the lock.
  Object* object(void* h) {
    auto it = objects.find(h);
    return it == objects.end() ? nullptr : it->second.get();
  }
};

Gdi& gdi() {
  // Built on first use under the language's guarantee for local statics, and not destroyed, so
  // calls made during program shutdown still find it.
  static Gdi* instance = [] {
    auto* g = new Gdi;
    // Slots 0 to 17 match the public stock indexes, and unused ones stay null.
    g->stock.assign(18, nullptr);
    g->stock[WHITE_BRUSH] = g->addStock(OBJ_BRUSH, RGB(255, 255, 255), BS_SOLID);
    g->stock[LTGRAY_BRUSH] = g->addStock(OBJ_BRUSH, RGB(192, 192, 192), BS_SOLID);
    g->stock[GRAY_BRUSH] = g->addStock(OBJ_BRUSH, RGB(128, 128, 128), BS_SOLID);
    g->stock[DKGRAY_BRUSH] = g->addStock(OBJ_BRUSH, RGB(64, 64, 64), BS_SOLID);
    g->stock[BLACK_BRUSH] = g->addStock(OBJ_BRUSH, 0, BS_SOLID);
    g->stock[NULL_BRUSH] = g->addStock(OBJ_BRUSH, 0, BS_NULL);
    g->stock[WHITE_PEN] = g->addStock(OBJ_PEN, RGB(255, 255, 255), PS_SOLID);
    g->stock[BLACK_PEN] = g->addStock(OBJ_PEN, 0, PS_SOLID);
    g->stock[NULL_PEN] = g->addStock(OBJ_PEN, 0, PS_NULL);
    g->stock[SYSTEM_FONT] = g->addStock(OBJ_FONT, 0, 0);
    g->stock[DEFAULT_GUI_FONT] = g->addStock(OBJ_FONT, 0, 0);
    g->stock[DEFAULT_PALETTE] = g->addStock(OBJ_PAL, 0, 0);
    // Lands in slot 18, one past what GetStockObject will return. newDc reaches it with
    // stock.back(), so nothing may be pushed after it.
    g->stock.push_back(g->addStock(OBJ_BITMAP, 0, 0));  // the default 1x1 bitmap
    for (COLORREF c : kSysColors) g->sysBrush.push_back(g->addStock(OBJ_BRUSH, c, BS_SOLID));
    return g;
  }();
  return *instance;
}

// Releases the table lock before returning, so the caller can then take the Dc lock without
// breaking the lock order.
std::shared_ptr<Dc> findDc(HDC hdc) {
  std::lock_guard<std::mutex> guard(gdi().lock);
  auto it = gdi().dcs.find(hdc);
  return it == gdi().dcs.end() ? nullptr : it->second;
}

// Every kind of context starts with the same defaults, and each default object gains a selection
// that dropDc or a later select call gives back.
HDC newDc(Kind kind, HWND hwnd) {
  auto dc = std::make_shared<Dc>();
  dc->kind = kind;
  dc->hwnd = hwnd;
  std::lock_guard<std::mutex> guard(gdi().lock);
  Gdi& g = gdi();
  dc->s.pen = g.stock[BLACK_PEN];
  dc->s.brush = g.stock[WHITE_BRUSH];
  dc->s.font = g.stock[SYSTEM_FONT];
  dc->s.bitmap = g.stock.back();
  dc->s.palette = static_cast<HPALETTE>(g.stock[DEFAULT_PALETTE]);
  for (void* h : {dc->s.pen, dc->s.brush, dc->s.font, dc->s.bitmap, (void*)dc->s.palette})
    ++g.object(h)->selections;
  HDC h = reinterpret_cast<HDC>(g.next);
  g.next += 8;
  g.dcs.emplace(h, dc);
  return h;
}

// Gives back the selections of the current state, so that objects still selected when the context
// goes away can be deleted afterwards. Returns false if the handle is already gone.
bool dropDc(HDC hdc) {
  std::lock_guard<std::mutex> guard(gdi().lock);
  auto it = gdi().dcs.find(hdc);
  if (it == gdi().dcs.end()) return false;
  // Refers into the Dc itself, so it must not be used after the erase below.
  const State& s = it->second->s;
  for (void* h : {s.pen, s.brush, s.font, s.bitmap, (void*)s.palette})
    if (Object* o = gdi().object(h)) --o->selections;
  gdi().dcs.erase(it);
  return true;
}

// Call with the Dc lock held but not the table lock: for a window context it takes the table lock
// itself, and std::mutex would deadlock on a second lock. The window's log gathers lines from all
// its contexts and outlives them.
void note(Dc& dc, std::string line) {
  if (dc.hwnd) {
    std::lock_guard<std::mutex> guard(gdi().lock);
    gdi().windowLogs[dc.hwnd].push_back(line);
  }
  dc.log.push_back(std::move(line));
}

// "<name> <numbers>", appended piece by piece.
std::string call(const char* name, const std::string& numbers) {
  std::string s(name);
  s += ' ';
  s += numbers;
  return s;
}

// "<name> \"<text>\"", appended piece by piece.
std::string textCall(const char* name, const std::string& numbers, const char* text, size_t n,
                     const std::string& after = std::string()) {
  std::string s(name);
  s += ' ';
  // Without this check an empty number list would leave two spaces before the quote.
  if (!numbers.empty()) {
    s += numbers;
    s += ' ';
  }
  s += '"';
  // A null text still yields a pair of quotes, whatever length came with it.
  if (text) s.append(text, n);
  s += '"';
  s += after;
  return s;
}

// Joins with commas and no spaces: {3, -4} becomes "3,-4", and an empty list becomes an empty
// string.
std::string nums(std::initializer_list<long long> v) {
  std::string s;
  for (long long x : v) {
    if (!s.empty()) s += ',';
    s += std::to_string(x);
  }
  return s;
}

// Runs `fn` on the context under its lock; `fallback` for a bad handle.
template <class R, class F>
R withDc(HDC hdc, R fallback, F fn) {
  // The local shared_ptr keeps the Dc alive until fn returns. Since the Dc lock is held
  // throughout, fn must not call a public function on the same handle, or it would lock the same
  // mutex twice.
  auto dc = findDc(hdc);
  if (!dc) return fallback;
  std::lock_guard<std::mutex> guard(dc->lock);
  return fn(*dc);
}

// The pixels a context draws on (under the gdi lock), or null.
COLORREF* surface(Dc& dc, int& width, int& height) {
  // A memory context ignores windows and draws on whatever bitmap is selected, at first the 1x1
  // default.
  if (dc.kind == Kind::memory) {
    Object* bm = gdi().object(dc.s.bitmap);
    if (!bm || bm->pixels.empty()) return nullptr;
    width = bm->width;
    height = bm->height;
    return bm->pixels.data();
  }
  // Client, window and paint contexts of one window share a single raster with the same origin. On
  // a null return width and height are left untouched, and Painter relies on that.
  if (!dc.hwnd) return nullptr;
  auto it = gdi().rasters.find(dc.hwnd);
  if (it == gdi().rasters.end()) return nullptr;
  width = it->second.width;
  height = it->second.height;
  return it->second.pixels.data();
}

// Every result is cut to 24 bits, so a stored pixel can never equal CLR_INVALID, which the readers
// use for "no pixel". XOR with the same colour twice restores the pixel: FFFFFF becomes 000000,
// then FFFFFF again. Modes without a case store the source colour.
COLORREF applyRop(int rop, COLORREF dst, COLORREF src) {
  switch (rop) {
    case R2_XORPEN:
      return (dst ^ src) & 0xFFFFFF;
    case R2_NOT:
      return ~dst & 0xFFFFFF;
    case R2_BLACK:
      return 0;
    case R2_WHITE:
      return 0xFFFFFF;
    default:
      return src & 0xFFFFFF;
  }
}

// Pixel painter over one context's surface.
struct Painter {
  COLORREF* px = nullptr;
  int w = 0, h = 0;
  std::unique_lock<std::mutex> guard;
  // The lock is taken before surface looks up the pixels and is held for the Painter's whole life,
  // which keeps px valid. End its scope before calling note, brushColor or penColor, as each of
  // them may take the same lock.
  explicit Painter(Dc& dc) : guard(gdi().lock) { px = surface(dc, w, h); }
  // Without a surface px is null, so every point counts as outside and painting does nothing.
  bool inside(int x, int y) const { return px && x >= 0 && y >= 0 && x < w && y < h; }
  void put(int x, int y, COLORREF c, int rop) {
    if (inside(x, y)) px[y * w + x] = applyRop(rop, px[y * w + x], c);
  }
  // Right and bottom are exclusive. Clipping the loop bounds first keeps a huge rectangle from
  // looping over points off the surface; with no surface w and h are 0 and the loops do not run.
  void fill(int l, int t, int r, int b, COLORREF c, int rop) {
    for (int y = std::max(t, 0); y < std::min(b, h); ++y)
      for (int x = std::max(l, 0); x < std::min(r, w); ++x) put(x, y, c, rop);
  }
  // Walks the border clockwise from the top left and visits each pixel once, which matters for
  // XOR, where a second visit would undo the first. A 4 by 3 frame takes 4 + 2 + 3 + 1 = 10
  // pixels. With step 2 every other pixel on that walk is drawn, starting with the first.
  void frame(int l, int t, int r, int b, COLORREF c, int rop, int step = 1) {
    if (r <= l || b <= t) return;
    int n = 0;
    auto dot = [&](int x, int y) {
      if (n++ % step == 0) put(x, y, c, rop);
    };
    for (int x = l; x < r; ++x) dot(x, t);
    for (int y = t + 1; y < b; ++y) dot(r - 1, y);
    // A frame one row high is already complete after the top edge; without this test its pixels
    // would be drawn twice.
    if (b - 1 > t)
      for (int x = r - 2; x >= l; --x) dot(x, b - 1);
    // The same holds for a frame one column wide, which the right edge has already covered.
    if (r - 1 > l)
      for (int y = b - 2; y > t; --y) dot(l, y);
  }
  // Bresenham from (x0, y0) towards (x1, y1), the end point left out.
  void line(int x0, int y0, int x1, int y1, COLORREF c, int rop) {
    // From (0, 0) to (3, 1): dx is 3, dy is -1 and err starts at 2. The pixels set are (0, 0), (1,
    // 0) and (2, 1), and the loop stops on reaching (3, 1). Equal end points draw nothing.
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
      put(x0, y0, c, rop);
      // Taken once so that both tests use the error from before this step; a diagonal step passes
      // both.
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
};

// The colour of a brush handle, also for the (HBRUSH)(COLOR_x + 1) form;
// false for a null brush.
bool brushColor(HBRUSH brush, COLORREF& color) {
  // Small values are colour indexes plus one, not handles: 6 gives kSysColors[5], which is white.
  // This is settled before the table lookup.
  const uintptr_t v = reinterpret_cast<uintptr_t>(brush);
  if (v >= 1 && v <= 25) {
    color = kSysColors[v - 1];
    return true;
  }
  std::lock_guard<std::mutex> guard(gdi().lock);
  Object* o = gdi().object(brush);
  if (!o || o->type != OBJ_BRUSH || o->brush.lbStyle == BS_NULL) return false;
  color = o->brush.lbColor;
  return true;
}

// Leaves color unset when it returns false, so callers must test the result first. The mask keeps
// only the line style bits for the comparison with PS_NULL.
bool penColor(HGDIOBJ pen, COLORREF& color) {
  std::lock_guard<std::mutex> guard(gdi().lock);
  Object* o = gdi().object(pen);
  if (!o || o->type != OBJ_PEN || (o->pen.lopnStyle & 0xF) == PS_NULL) return false;
  color = o->pen.lopnColor;
  return true;
}

// Copies the given record, so the caller's structure need not outlive the call. The object is
// built before the lock is taken, to keep the locked part short.
HGDIOBJ newObject(UINT type, const LOGPEN* pen, const LOGBRUSH* brush) {
  auto o = std::make_shared<Object>();
  o->type = type;
  if (pen) o->pen = *pen;
  if (brush) o->brush = *brush;
  std::lock_guard<std::mutex> guard(gdi().lock);
  return gdi().add(std::move(o));
}

}  // namespace

COLORREF GetSysColor(int index) { return index >= 0 && index < 25 ? kSysColors[index] : 0; }

// Hands out the shared stock brush for that colour, so callers get the same handle each time and
// deleting it has no effect.
HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= 25) return nullptr;
  std::lock_guard<std::mutex> guard(gdi().lock);
  return static_cast<HBRUSH>(gdi().sysBrush[index]);
}

HGDIOBJ GetStockObject(int index) {
  std::lock_guard<std::mutex> guard(gdi().lock);
  return index >= 0 && index < 18 ? gdi().stock[index] : nullptr;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  LOGPEN p;
  p.lopnStyle = static_cast<UINT>(style);
  p.lopnWidth.x = width;
  p.lopnColor = color;
  return static_cast<HPEN>(newObject(OBJ_PEN, &p, nullptr));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  return pen ? static_cast<HPEN>(newObject(OBJ_PEN, pen, nullptr)) : nullptr;
}

// Keeps only the line style and takes the colour from the brush record; the custom dash arguments
// are not used.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD, const DWORD*) {
  if (!brush) return nullptr;
  return CreatePen(static_cast<int>(style & 0xF), static_cast<int>(width), brush->lbColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH b;
  b.lbStyle = BS_SOLID;
  b.lbColor = color;
  return static_cast<HBRUSH>(newObject(OBJ_BRUSH, nullptr, &b));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  LOGBRUSH b;
  b.lbStyle = BS_HATCHED;
  b.lbColor = color;
  b.lbHatch = static_cast<ULONG_PTR>(hatch);
  return static_cast<HBRUSH>(newObject(OBJ_BRUSH, nullptr, &b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  return brush ? static_cast<HBRUSH>(newObject(OBJ_BRUSH, nullptr, brush)) : nullptr;
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  if (!font) return nullptr;
  auto o = std::make_shared<Object>();
  o->type = OBJ_FONT;
  o->font = *font;
  std::lock_guard<std::mutex> guard(gdi().lock);
  return static_cast<HFONT>(gdi().add(std::move(o)));
}

HPALETTE CreateHalftonePalette(HDC) {
  auto o = std::make_shared<Object>();
  o->type = OBJ_PAL;
  std::lock_guard<std::mutex> guard(gdi().lock);
  return static_cast<HPALETTE>(gdi().add(std::move(o)));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  // The limit bounds the allocation: 16384 by 16384 pixels at 4 bytes each come to 1 GiB.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  auto o = std::make_shared<Object>();
  o->type = OBJ_BITMAP;
  o->width = width;
  o->height = height;
  // New bitmaps start out black.
  o->pixels.assign(static_cast<size_t>(width) * height, 0);
  std::lock_guard<std::mutex> guard(gdi().lock);
  return static_cast<HBITMAP>(gdi().add(std::move(o)));
}

// Stock objects report success but stay in the table, as contexts go on using them. An object
// still selected in some context is refused and stays valid, so callers must select something else
// or release the context first.
BOOL DeleteObject(HGDIOBJ object) {
  std::lock_guard<std::mutex> guard(gdi().lock);
  Object* o = gdi().object(object);
  if (!o) return FALSE;
  if (o->stock) return TRUE;
  if (o->selections > 0) return FALSE;
  gdi().objects.erase(object);
  --gdi().live;
  return TRUE;
}

int GetObjectA(HGDIOBJ object, int size, void* out) {
  std::lock_guard<std::mutex> guard(gdi().lock);
  Object* o = gdi().object(object);
  if (!o) return 0;
  // Declared outside the switch because record may still point to it at the final copy.
  BITMAP bm;
  const void* record = nullptr;
  int bytes = 0;
  switch (o->type) {
    case OBJ_PEN:
      record = &o->pen;
      bytes = sizeof(LOGPEN);
      break;
    case OBJ_BRUSH:
      record = &o->brush;
      bytes = sizeof(LOGBRUSH);
      break;
    case OBJ_FONT:
      record = &o->font;
      bytes = sizeof(LOGFONTA);
      break;
    case OBJ_BITMAP:
      bm.bmWidth = o->width;
      bm.bmHeight = o->height;
      // Four bytes per pixel, so a bitmap 10 pixels wide reports 40 bytes per row.
      bm.bmWidthBytes = o->width * 4;
      record = &bm;
      bytes = sizeof(BITMAP);
      break;
    default:
      return 0;
  }
  // A null buffer asks for the size needed, without copying anything.
  if (!out) return bytes;
  // A short buffer gets the leading part of the record, and a negative size counts as 0. The lock
  // is still held here because record can point into the object.
  bytes = std::min(bytes, std::max(size, 0));
  std::memcpy(out, record, bytes);
  return bytes;
}

DWORD GetObjectType(HGDIOBJ object) {
  // Done before the guard below, because findDc takes the same lock itself.
  if (findDc(static_cast<HDC>(object))) return OBJ_DC;
  std::lock_guard<std::mutex> guard(gdi().lock);
  Object* o = gdi().object(object);
  return o ? o->type : 0;
}

int gdiObjectCount() {
  std::lock_guard<std::mutex> guard(gdi().lock);
  return gdi().live;
}

int dcCount() {
  std::lock_guard<std::mutex> guard(gdi().lock);
  return static_cast<int>(gdi().dcs.size());
}

HDC GetDC(HWND hwnd) {
  // Null means the whole screen, and the desktop window is accepted without asking IsWindow.
  if (hwnd && hwnd != GetDesktopWindow() && !IsWindow(hwnd)) return nullptr;
  return newDc(hwnd ? Kind::client : Kind::screen, hwnd);
}

HDC GetWindowDC(HWND hwnd) {
  if (hwnd && hwnd != GetDesktopWindow() && !IsWindow(hwnd)) return nullptr;
  return newDc(hwnd ? Kind::window : Kind::screen, hwnd);
}

// Takes back client, window and screen contexts only. Paint contexts go through EndPaint and
// memory contexts through DeleteDC, so a mismatched release returns 0 and the context stays open,
// still counted by dcCount.
int ReleaseDC(HWND, HDC hdc) {
  auto dc = findDc(hdc);
  if (!dc || dc->kind == Kind::memory || dc->kind == Kind::paint) return 0;
  return dropDc(hdc) ? 1 : 0;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  if (!IsWindow(hwnd) || !paint) return nullptr;
  *paint = PAINTSTRUCT();
  paint->hdc = newDc(Kind::paint, hwnd);
  // The paint rectangle is the full client area, not just the part that was invalidated.
  GetClientRect(hwnd, &paint->rcPaint);
  paint->fErase = TRUE;
  ValidateRect(hwnd, nullptr);
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  auto dc = findDc(paint->hdc);
  if (!dc || dc->kind != Kind::paint) return FALSE;
  return dropDc(paint->hdc) ? TRUE : FALSE;
}

// The source context is ignored, since all surfaces here use the same pixel format.
HDC CreateCompatibleDC(HDC) { return newDc(Kind::memory, nullptr); }

BOOL DeleteDC(HDC hdc) {
  auto dc = findDc(hdc);
  if (!dc || dc->kind != Kind::memory) return FALSE;
  return dropDc(hdc) ? TRUE : FALSE;
}

// Returns a copy, and an empty list once the context is released; windowDrawLog still has the
// lines of a window context after that.
std::vector<std::string> dcLog(HDC hdc) {
  return withDc(hdc, std::vector<std::string>(), [](Dc& dc) { return dc.log; });
}

std::vector<std::string> windowDrawLog(HWND hwnd) {
  std::lock_guard<std::mutex> guard(gdi().lock);
  auto it = gdi().windowLogs.find(hwnd);
  return it == gdi().windowLogs.end() ? std::vector<std::string>() : it->second;
}

void clearWindowDrawLog(HWND hwnd) {
  std::lock_guard<std::mutex> guard(gdi().lock);
  gdi().windowLogs.erase(hwnd);
}

void enableRaster(HWND hwnd) {
  RECT rc;
  // Asked before the table lock is taken, so the window code does not run under it.
  if (!GetClientRect(hwnd, &rc)) return;
  std::lock_guard<std::mutex> guard(gdi().lock);
  // Creates the raster or reuses the existing one. Calling again picks up the current client size
  // and resets every pixel to white.
  Raster& r = gdi().rasters[hwnd];
  r.width = rc.right;
  r.height = rc.bottom;
  r.pixels.assign(static_cast<size_t>(r.width) * r.height, RGB(255, 255, 255));
}

// CLR_INVALID means no raster or a point outside it, and cannot be confused with a drawn colour.
COLORREF rasterPixel(HWND hwnd, int x, int y) {
  std::lock_guard<std::mutex> guard(gdi().lock);
  auto it = gdi().rasters.find(hwnd);
  if (it == gdi().rasters.end()) return CLR_INVALID;
  const Raster& r = it->second;
  if (x < 0 || y < 0 || x >= r.width || y >= r.height) return CLR_INVALID;
  return r.pixels[static_cast<size_t>(y) * r.width + x];
}

// Returns the previous handle so the caller can put it back. A bad handle, a palette, or a bitmap
// offered to anything but a memory context returns null and changes nothing.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  return withDc(hdc, HGDIOBJ(nullptr), [&](Dc& dc) -> HGDIOBJ {
    HGDIOBJ* slot = nullptr;
    const char* what = "";
    {
      std::lock_guard<std::mutex> guard(gdi().lock);
      Object* o = gdi().object(object);
      if (!o) return nullptr;
      switch (o->type) {
        case OBJ_PEN:
          slot = &dc.s.pen, what = "pen";
          break;
        case OBJ_BRUSH:
          slot = &dc.s.brush, what = "brush";
          break;
        case OBJ_FONT:
          slot = &dc.s.font, what = "font";
          break;
        case OBJ_BITMAP:
          if (dc.kind != Kind::memory) return nullptr;
          slot = &dc.s.bitmap, what = "bitmap";
          break;
        default:
          return nullptr;
      }
      // The new object is counted before the old one is released, so selecting the current object
      // again leaves its count as it was. The block ends before note, which may need the table
      // lock.
      ++o->selections;
      if (Object* old = gdi().object(*slot)) --old->selections;
    }
    HGDIOBJ old = *slot;
    *slot = object;
    note(dc, std::string("SelectObject ") + what);
    return old;
  });
}

// Palettes have their own call because SelectObject rejects them. The counts move in the same way;
// the background flag only changes the logged word.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground) {
  return withDc(hdc, HPALETTE(nullptr), [&](Dc& dc) -> HPALETTE {
    {
      std::lock_guard<std::mutex> guard(gdi().lock);
      Object* o = gdi().object(palette);
      if (!o || o->type != OBJ_PAL) return nullptr;
      ++o->selections;
      if (Object* old = gdi().object(dc.s.palette)) --old->selections;
    }
    HPALETTE old = dc.s.palette;
    dc.s.palette = palette;
    note(dc, std::string("SelectPalette ") + (forceBackground ? "background" : "foreground"));
    return old;
  });
}

UINT RealizePalette(HDC hdc) {
  return withDc(hdc, UINT(0xFFFFFFFF), [](Dc& dc) {
    note(dc, "RealizePalette");
    return UINT(0);
  });
}

BOOL UpdateColors(HDC hdc) {
  return withDc(hdc, FALSE, [](Dc& dc) {
    note(dc, "UpdateColors");
    return TRUE;
  });
}

UINT GetSystemPaletteEntries(HDC hdc, UINT, UINT, PALETTEENTRY*) {
  return withDc(hdc, UINT(0), [](Dc&) { return UINT(0); });  // no palette device
}

UINT GetSystemPaletteUse(HDC hdc) {
  return withDc(hdc, UINT(0), [](Dc&) { return UINT(1); });  // SYSPAL_STATIC
}

UINT SetSystemPaletteUse(HDC hdc, UINT) {
  return withDc(hdc, UINT(0), [](Dc&) { return UINT(1); });
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  return withDc(hdc, HGDIOBJ(nullptr), [&](Dc& dc) -> HGDIOBJ {
    switch (type) {
      case OBJ_PEN:
        return dc.s.pen;
      case OBJ_BRUSH:
        return dc.s.brush;
      case OBJ_FONT:
        return dc.s.font;
      case OBJ_BITMAP:
        return dc.s.bitmap;
      case OBJ_PAL:
        return dc.s.palette;
      default:
        return nullptr;
    }
  });
}

// Returns the new depth of the stack, which is the level to pass to RestoreDC: 1 for the first
// save.
int SaveDC(HDC hdc) {
  return withDc(hdc, 0, [](Dc& dc) {
    dc.saved.push_back(dc.s);
    return static_cast<int>(dc.saved.size());
  });
}

// A positive level is absolute and a negative one counts back from the newest. With three saved
// states, -1 means level 3 and -3 means level 1; 0 and -4 fail.
BOOL RestoreDC(HDC hdc, int saved) {
  return withDc(hdc, FALSE, [&](Dc& dc) {
    const int n = static_cast<int>(dc.saved.size());
    const int level = saved < 0 ? n + 1 + saved : saved;
    if (level < 1 || level > n) return FALSE;
    std::lock_guard<std::mutex> guard(gdi().lock);
    State& back = dc.saved[level - 1];
    // Selections move from the current state to the restored one, because saving did not count
    // them.
    for (void* h : {dc.s.pen, dc.s.brush, dc.s.font, dc.s.bitmap, (void*)dc.s.palette})
      if (Object* o = gdi().object(h)) --o->selections;
    for (void* h : {back.pen, back.brush, back.font, back.bitmap, (void*)back.palette})
      if (Object* o = gdi().object(h)) ++o->selections;
    dc.s = back;
    // Drops the restored level and all later ones. It must come after the copy, as back refers
    // into this vector.
    dc.saved.resize(level - 1);
    return TRUE;
  });
}

// Describes one fixed display, 1024 by 768 at 32 bits and 96 dots per inch, for every context.
// Other indexes give 0.
int GetDeviceCaps(HDC hdc, int index) {
  return withDc(hdc, 0, [&](Dc&) {
    switch (index) {
      case HORZRES:
        return 1024;
      case VERTRES:
        return 768;
      case BITSPIXEL:
        return 32;
      case LOGPIXELSX:
      case LOGPIXELSY:
        return 96;
      default:
        return 0;
    }
  });
}

BOOL GetBrushOrgEx(HDC hdc, POINT* out) {
  return withDc(hdc, FALSE, [&](Dc& dc) {
    if (out) *out = dc.s.brushOrg;
    return TRUE;
  });
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old) {
  return withDc(hdc, FALSE, [&](Dc& dc) {
    if (old) *old = dc.s.brushOrg;
    dc.s.brushOrg = POINT{x, y};
    return TRUE;
  });
}

// The records are copied under the lock and the callback runs after it is released, so it may call
// GDI functions and its changes do not reach the stock objects. A callback returning 0 stops the
// walk; with no matching object the result is 1.
int EnumObjects(HDC hdc, int type, GOBJENUMPROC proc, LPARAM data) {
  std::vector<std::pair<LOGPEN, LOGBRUSH>> records;
  {
    std::lock_guard<std::mutex> guard(gdi().lock);
    for (void* h : gdi().stock) {
      Object* o = gdi().object(h);
      if (o && static_cast<int>(o->type) == type) records.push_back({o->pen, o->brush});
    }
  }
  if (!findDc(hdc) || !proc) return 0;
  int last = 1;
  for (auto& r : records) {
    last = proc(type == OBJ_PEN ? static_cast<void*>(&r.first) : &r.second, data);
    if (!last) break;
  }
  return last;
}

// Nothing is rounded at this colour depth; only the top byte is cleared, so 0x02123456 gives
// 0x123456.
COLORREF GetNearestColor(HDC hdc, COLORREF color) {
  return withDc(hdc, CLR_INVALID, [&](Dc&) { return color & 0xFFFFFF; });
}

// Makes a getter and a setter for one State field. The setter returns the old value and logs its
// own name with the new one, so SetBkMode with 1 logs "SetBkMode 1"; the getter logs nothing.
#define PLATFORM_DC_VALUE(Get, Set, Type, field)                          \
  Type Get(HDC hdc) {                                                     \
    return withDc(hdc, Type(0), [](Dc& dc) { return dc.s.field; });       \
  }                                                                       \
  Type Set(HDC hdc, Type value) {                                         \
    return withDc(hdc, Type(0), [&](Dc& dc) {                             \
      const Type old = dc.s.field;                                        \
      dc.s.field = value;                                                 \
      note(dc, std::string(#Set " ") + std::to_string((long long)value)); \
      return old;                                                         \
    });                                                                   \
  }
PLATFORM_DC_VALUE(GetBkMode, SetBkMode, int, bkMode)
PLATFORM_DC_VALUE(GetTextColor, SetTextColor, COLORREF, text)
PLATFORM_DC_VALUE(GetPolyFillMode, SetPolyFillMode, int, polyFill)
PLATFORM_DC_VALUE(GetROP2, SetROP2, int, rop2)
PLATFORM_DC_VALUE(GetStretchBltMode, SetStretchBltMode, int, stretch)
PLATFORM_DC_VALUE(GetMapMode, SetMapMode, int, mapMode)
#undef PLATFORM_DC_VALUE

COLORREF GetBkColor(HDC hdc) {
  return withDc(hdc, CLR_INVALID, [](Dc& dc) { return dc.s.bk; });
}

// Written out rather than made by the macro above because a bad handle must give CLR_INVALID
// instead of 0.
COLORREF SetBkColor(HDC hdc, COLORREF color) {
  return withDc(hdc, CLR_INVALID, [&](Dc& dc) {
    const COLORREF old = dc.s.bk;
    dc.s.bk = color;
    note(dc, call("SetBkColor", std::to_string(color)));
    return old;
  });
}

BOOL DPtoLP(HDC hdc, POINT*, int) {
  return withDc(hdc, FALSE, [](Dc&) { return TRUE; });  // MM_TEXT only
}

// Points come back unchanged, since logical and device units are treated as equal.
BOOL LPtoDP(HDC hdc, POINT*, int) {
  return withDc(hdc, FALSE, [](Dc&) { return TRUE; });
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* out) {
  return withDc(hdc, FALSE, [&](Dc& dc) {
    if (out) *out = dc.s.pos;
    return TRUE;
  });
}

// Only moves the position from which the next LineTo starts; no pixel is touched.
BOOL MoveToEx(HDC hdc, int x, int y, POINT* old) {
  return withDc(hdc, FALSE, [&](Dc& dc) {
    if (old) *old = dc.s.pos;
    dc.s.pos = POINT{x, y};
    note(dc, call("MoveTo", nums({x, y})));
    return TRUE;
  });
}

namespace {

// Reads the pen before building the Painter, because both need the table lock. A null pen draws
// nothing, and lines are one pixel wide whatever width the pen has.
void drawLine(Dc& dc, int x0, int y0, int x1, int y1) {
  COLORREF c;
  if (!penColor(dc.s.pen, c)) return;
  Painter p(dc);
  p.line(x0, y0, x1, y1, c, dc.s.rop2);
}

// Pen outline on [l, r) x [t, b), brush inside, as Rectangle does.
void drawRectangle(Dc& dc, int l, int t, int r, int b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  // Each is filled in only when its lookup returns true, and both lookups must finish before the
  // Painter takes the lock.
  COLORREF pc, bc;
  const bool pen = penColor(dc.s.pen, pc);
  const bool brush = brushColor(static_cast<HBRUSH>(dc.s.brush), bc);
  Painter p(dc);
  if (pen) {
    // The fill stops one pixel short of the outline on every side, so no pixel is combined twice
    // under XOR. For 0, 0, 10, 10 the outline lies on 0 and 9 and the fill covers 1 to 8.
    if (brush) p.fill(l + 1, t + 1, r - 1, b - 1, bc, dc.s.rop2);
    p.frame(l, t, r, b, pc, dc.s.rop2);
  } else if (brush) {
    // Without a pen the fill ends one pixel earlier at the right and bottom: 0, 0, 10, 10 covers 0
    // to 8.
    p.fill(l, t, r - 1, b - 1, bc, dc.s.rop2);
  }
}

}  // namespace

BOOL LineTo(HDC hdc, int x, int y) {
  return withDc(hdc, FALSE, [&](Dc& dc) {
    // Must run before the position is updated, as the old position is the start of the line. The
    // end pixel is left for the next segment to draw.
    drawLine(dc, dc.s.pos.x, dc.s.pos.y, x, y);
    dc.s.pos = POINT{x, y};
    note(dc, call("LineTo", nums({x, y})));
    return TRUE;
  });
}

// Neither reads nor moves the current position. Three points give two segments and one log line
// such as "Polyline 0,0 5,0 5,5".
BOOL Polyline(HDC hdc, const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  return withDc(hdc, FALSE, [&](Dc& dc) {
    std::string line = "Polyline";
    for (int i = 0; i < count; ++i) {
      if (i + 1 < count) drawLine(dc, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
      line += ' ';
      line += nums({points[i].x, points[i].y});
    }
    note(dc, line);
    return TRUE;
  });
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  return withDc(hdc, FALSE, [&](Dc& dc) {
    std::string line = "Polygon";
    for (int i = 0; i < count; ++i) {
      const POINT& a = points[i];
      // The remainder joins the last point to the first: three points give 0-1, 1-2 and 2-0. Each
      // segment's omitted end pixel is therefore the start of the next.
      const POINT& b = points[(i + 1) % count];
      drawLine(dc, a.x, a.y, b.x, b.y);
      line += ' ';
      line += nums({a.x, a.y});
    }
    note(dc, line);
    return TRUE;
  });
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return withDc(hdc, FALSE, [&](Dc& dc) {
    drawRectangle(dc, left, top, right, bottom);
    note(dc, call("Rectangle", nums({left, top, right, bottom})));
    return TRUE;
  });
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  return withDc(hdc, FALSE, [&](Dc& dc) {
    drawRectangle(dc, left, top, right, bottom);  // corners drawn square
    note(dc, call("RoundRect", nums({left, top, right, bottom, width, height})));
    return TRUE;
  });
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  return withDc(hdc, CLR_INVALID, [&](Dc& dc) {
    Painter p(dc);
    return p.inside(x, y) ? p.px[y * p.w + x] : CLR_INVALID;
  });
}

// Returns the colour as stored, without its top byte, or CLR_INVALID if nothing was written. The
// call is logged either way, with the colour as given and in decimal.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  return withDc(hdc, CLR_INVALID, [&](Dc& dc) {
    COLORREF result = CLR_INVALID;
    {
      Painter p(dc);
      if (p.inside(x, y)) result = p.px[y * p.w + x] = color & 0xFFFFFF;
    }
    note(dc, call("SetPixel", nums({x, y, color})));
    return result;
  });
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON) {
  return withDc(hdc, FALSE, [&](Dc& dc) {
    note(dc, call("DrawIcon", nums({x, y})));
    return TRUE;
  });
}

// A null brush or rectangle returns 0 before the context is looked up, so nothing is logged. The
// context's own raster mode plays no part.
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  COLORREF c;
  if (!rect || !brushColor(brush, c)) return 0;
  return withDc(hdc, 0, [&](Dc& dc) {
    {
      Painter p(dc);
      p.frame(rect->left, rect->top, rect->right, rect->bottom, c, R2_COPYPEN);
    }
    note(dc, call("FrameRect", nums({rect->left, rect->top, rect->right, rect->bottom})));
    return 1;
  });
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  COLORREF c;
  if (!rect || !brushColor(brush, c)) return 0;
  return withDc(hdc, 0, [&](Dc& dc) {
    {
      Painter p(dc);
      p.fill(rect->left, rect->top, rect->right, rect->bottom, c, R2_COPYPEN);
    }
    note(dc, call("FillRect", nums({rect->left, rect->top, rect->right, rect->bottom})));
    return 1;
  });
}

// Inverting the same rectangle twice restores it.
BOOL InvertRect(HDC hdc, const RECT* rect) {
  if (!rect) return FALSE;
  return withDc(hdc, FALSE, [&](Dc& dc) {
    {
      Painter p(dc);
      p.fill(rect->left, rect->top, rect->right, rect->bottom, 0, R2_NOT);
    }
    note(dc, call("InvertRect", nums({rect->left, rect->top, rect->right, rect->bottom})));
    return TRUE;
  });
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  if (!rect) return FALSE;
  return withDc(hdc, FALSE, [&](Dc& dc) {
    {
      Painter p(dc);
      // XOR with white on every second pixel. The walk is the same each time, so drawing the same
      // rectangle again removes it.
      p.frame(rect->left, rect->top, rect->right, rect->bottom, 0xFFFFFF, R2_XORPEN, 2);
    }
    note(dc, call("DrawFocusRect", nums({rect->left, rect->top, rect->right, rect->bottom})));
    return TRUE;
  });
}

int DrawTextA(HDC hdc, const char* text, int length, RECT* rect, UINT format) {
  if (!text || !rect) return 0;
  if (length < 0) length = static_cast<int>(std::strlen(text));
  return withDc(hdc, 0, [&](Dc& dc) {
    // The empty name makes call begin with a space, which separates the numbers from the closing
    // quote: DrawText "Hi" 0,0,50,20,0.
    note(dc, textCall("DrawText", std::string(), text, length,
                      call("", nums({rect->left, rect->top, rect->right, rect->bottom, format}))));
    return 16;  // one line of the system font
  });
}

// Does not use withDc, because the callback receives this handle and may draw with it. The Dc lock
// is released after logging and before the callback runs, whose result is returned.
BOOL GrayStringA(HDC hdc, HBRUSH, GRAYSTRINGPROC proc, LPARAM data, int length, int x, int y,
                 int width, int height) {
  auto dc = findDc(hdc);
  if (!dc) return FALSE;
  {
    std::lock_guard<std::mutex> guard(dc->lock);
    note(*dc, call("GrayString", nums({length, x, y, width, height})));
  }
  if (proc) return proc(hdc, data, length);
  return TRUE;
}

BOOL TextOutA(HDC hdc, int x, int y, const char* text, int length) {
  if (!text || length < 0) return FALSE;
  return withDc(hdc, FALSE, [&](Dc& dc) {
    note(dc, textCall("TextOut", nums({x, y}), text, length));
    return TRUE;
  });
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT*, const char* text, UINT length,
                 const int*) {
  return withDc(hdc, FALSE, [&](Dc& dc) {
    note(dc, textCall("ExtTextOut", nums({x, y, options}), text, length));
    return TRUE;
  });
}

// Works in two steps, source to block and then block to target, so only one Dc lock is held at a
// time. Source and target may then be the same context and may overlap, as in scrolling. The rop
// code is only logged; pixels are copied as they are.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
  auto src = findDc(source);
  auto dst = findDc(dest);
  if (!src || !dst) return FALSE;
  std::vector<COLORREF> block;
  int bw = 0, bh = 0;
  {
    std::lock_guard<std::mutex> guard(src->lock);
    std::lock_guard<std::mutex> g2(gdi().lock);
    const COLORREF* px = surface(*src, bw, bh);
    if (px)
      for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
          const int u = sx + i, v = sy + j;
          // Points outside the source get a marker so the block keeps one entry per position, row
          // by row. With sx at -1 the first column is all markers, and the target keeps its pixels
          // there.
          block.push_back(u >= 0 && v >= 0 && u < bw && v < bh ? px[v * bw + u] : CLR_INVALID);
        }
  }
  std::lock_guard<std::mutex> guard(dst->lock);
  {
    Painter p(*dst);
    // The block is empty when the source has no surface; the target is then left alone but the
    // call is still logged.
    if (!block.empty())
      for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
          const COLORREF c = block[static_cast<size_t>(j) * width + i];
          if (c != CLR_INVALID) p.put(x + i, y + j, c, R2_COPYPEN);
        }
  }
  note(*dst, call("BitBlt", nums({x, y, width, height, sx, sy, rop})));
  return TRUE;
}

}  // namespace platform
