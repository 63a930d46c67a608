// DXF speed: SaveDXF and loadDXF of a generated drawing of one million
// entities of mixed kinds, in MB/s, with the memory a loaded entity takes;
// compared in the same run, on the same file, with a reading by dxflib when
// it is installed (a benchmark-only dependency) and with a bare scan of the
// file's lines (memchr over the bytes read), the floor of any reader.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vlaxcore/CBlock.h>
#include <vlaxcore/CData.h>
#include <vlaxcore/CEntArc.h>
#include <vlaxcore/CEntAttdef.h>
#include <vlaxcore/CEntAttrib.h>
#include <vlaxcore/CEntCircle.h>
#include <vlaxcore/CEntFactory.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/CEntPnt.h>
#include <vlaxcore/CEntPolyline.h>
#include <vlaxcore/CEntText.h>
#include <vlaxcore/CFileDXFIParser.h>
#include <vlaxcore/CFileDXFOSaver.h>
#include <vlaxcore/CFontTable.h>
#include <vlaxcore/Circle.h>
#include <vlaxcore/IFile.h>
#include <vlaxcore/IFileDXFIDataSemantor.h>
#include <vlaxcore/Line.h>
#include <vlaxcore/Text3D.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#ifdef TARVELINA_CON_DXFLIB
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#endif

namespace {

// The kinds rotate with i % 7, and 1,000,000 = 7 * 142,857 + 1, so there are 142,858 points and
// 142,857 of each other kind.
constexpr long kEntities = 1000000;

// A font with fixed metrics, the default: styles need one.
class FixedFont : public ICADFont {
 public:
  FixedFont() : ICADFont("txt") {}
  long getHeight() const override { return 10; }
  long getWidth() const override { return 6; }
  long getDescent() const override { return 3; }
  long getAscent() const override { return 8; }
  // Every character is 6 wide whatever it is, so "Punto 7", with seven characters, measures 42.
  void getTextExtents(const char* text, bool, long* width, long* top, long* bottom) const override {
    *width = 6 * static_cast<long>(std::strlen(text));
    *top = 8;
    *bottom = -2;
  }
};

struct Drawing {
  Drawing() : data(CDataFactory().createData()) {
    // The static initializer runs once per process, so the font is registered by the first Drawing
    // only, however many are built later.
    static const bool registered = [] {
      auto* font = new FixedFont;
      CFontTable::getInstance().add(font);
      CFontTable::getInstance().setDefault(font);
      return true;
    }();
    (void)registered;
  }
  ~Drawing() { deleteData(data); }
  // The destructor deletes `data`, so a copy would delete the same drawing twice.
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  CData* data;
};

// Points, lines, circles, arcs, texts, four-vertex polylines and inserts
// with one attribute, in turn, on ten layers.
void build(CData& data) {
  IHandleGestor& handles = data.getHandleGestor();
  CEntFactory& factory = data.getEntFactory();
  CLtype* byLayer = &data.getLtypeByLayer();
  CStyle* standard = &data.getStyleTable().getStyleStandard()[0];
  CLayer* layers[10];
  for (int i = 0; i < 10; ++i) {
    layers[i] = data.getLayerFactory().create(("Strato" + std::to_string(i)).c_str(),
                                              &data.getLtypeContinuous(), i + 1, 0);
    data.getLayerTable().add(layers[i]);
  }
  CBlock* block = data.getBlockFactory().create("Picchetto", 0);
  // The block gets its circle and attribute definition before the entity loop starts, because each
  // insert refers to the block and each attribute is made from `attdef`.
  block->add(factory.createEntCircle(handles, layers[0], byLayer, 256, CIRCLE_3D(0, 0, 0, 0.2), 0));
  CEntAttdef* attdef = factory.createEntAttdef(handles, layers[0], byLayer, 256,
                                               TEXT_3D("NUM", standard, 0.5, 0, 1, 0, 0.3, 0, 0, 0),
                                               "0", "Numero?", 0, 0);
  block->add(attdef);
  data.getBlockTable().add(block);
  CEntTable& table = data.getEntTable();
  for (long i = 0; i < kEntities; ++i) {
    // Entities lie on a grid of 1000 columns: i = 123456 is column 456 of row 123, so x = 1000 +
    // 456 * 1.25 = 1570 and y = 5000 + 123 * 0.75 = 5092.25.
    const double x = 1000.0 + static_cast<double>(i % 1000) * 1.25;
    const double y = 5000.0 + static_cast<double>(i / 1000) * 0.75;
    // Ten layers and seven kinds have no common factor, so every kind falls on every layer and the
    // pairing repeats after 70 entities.
    CLayer* layer = layers[i % 10];
    CEnt* ent = nullptr;
    switch (i % 7) {
      case 0:
        ent = factory.createEntPnt(handles, layer, byLayer, 256, PNT_3D(x, y, 12.5), 0);
        break;
      case 1:
        ent = factory.createEntLine(handles, layer, byLayer, 256,
                                    LINE_3D(x, y, 0, x + 3.5, y + 1.25, 2), 0);
        break;
      case 2:
        ent = factory.createEntCircle(handles, layer, byLayer, 256, CIRCLE_3D(x, y, 0, 1.5), 0);
        break;
      case 3:
        ent = factory.createEntArc(handles, layer, byLayer, 256, ARC_3D(x, y, 0, 2, 0.5, 2.5), 0);
        break;
      case 4:
        ent = factory.createEntText(
            handles, layer, byLayer, 256,
            TEXT_3D(("Punto " + std::to_string(i)).c_str(), standard, 1.5, 0, 1, 0.5, x, y, 0, 0),
            0);
        break;
      case 5: {
        CEntPolyline* p = factory.createEntPolyline(handles, layer, byLayer, 256, 0, 0.0, 0, 0);
        for (int v = 0; v < 4; ++v) {
          // The low bit of v moves every second vertex up by 1, which makes a zigzag: y, y + 1, y,
          // y + 1.
          p->addVertex(factory.createVertex(handles, PNT_3D(x + v, y + (v & 1), 3), 0));
        }
        ent = p;
        break;
      }
      default: {
        CEntInsert* insert = factory.createEntInsert(handles, layer, byLayer, 256, block,
                                                     PNT_3D(x, y, 0), 1, 1, 1, 0, 1, 1, 0, 0, 0);
        // The attribute's text is the entity's index, so no two inserts carry the same value.
        insert->add(
            factory.createEntAttrib(handles, std::to_string(i).c_str(), *attdef, *insert, 0));
        ent = insert;
        break;
      }
    }
    table.add(ent);
  }
}

// Removes the generated file at the end of the run.
struct Sample {
  ~Sample() { std::remove(path.c_str()); }
  std::string path;
};

// The generated file, written once per run.
const std::string& sample() {
  // The first call builds and writes the whole drawing, and later calls just return the path.
  // Benchmarks therefore call this before their timing loop, or the first one would be charged for
  // the generation. The drawing and the output file object are gone by the time the path is handed
  // out.
  static const Sample file{[] {
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir != nullptr ? dir : "/tmp") + "/tarvelina_dxf_bench.dxf";
    Drawing d;
    build(*d.data);
    CFileStdLib out(name.c_str(), IFile::kWrite);
    SaveDXF(*d.data, out, 0);
    return name;
  }()};
  return file.path;
}

double fileBytes(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return static_cast<double>(info.st_size);
}

// Bytes an entity of the table takes by its own class; polylines with their
// vertices, inserts with their attributes.
double ownSize(CEnt* ent) {
  // The cases cover the kinds that build() puts in the table. Another kind would add 0 here yet
  // still count as an entity in BM_LoadDXF, lowering the average; a new kind in build() needs a
  // case here too.
  switch (ent->getType()) {
    case 1:
      return sizeof(CEntPnt);
    case 2:
      return sizeof(CEntLine);
    case 3:
      return sizeof(CEntCircle);
    case 4:
      return sizeof(CEntArc);
    case 5:
      // A polyline of four vertices counts as one CEntPolyline plus four CVertex.
      return sizeof(CEntPolyline) +
             static_cast<double>(castPolyline(ent)->getNoTotalVertexes()) * sizeof(CVertex);
    case 6:
      return sizeof(CEntText);
    case 8:
      return sizeof(CEntInsert) +
             static_cast<double>(ent->getEntInsert()->size()) * sizeof(CEntAttrib);
    default:
      return 0;
  }
}

// Mean seconds of one dxflib read, left by BM_DxflibRead for BM_LoadDXF. It stays 0 when that
// benchmark is not built or not run, and the ratio is then not reported.
double dxflibSeconds = 0.0;

void BM_SaveDXF(benchmark::State& state) {
  Drawing d;
  build(*d.data);
  // Saving goes to a path of its own, so the shared sample that the reading benchmarks use is not
  // overwritten.
  const std::string path = sample() + ".saved";
  for (auto _ : state) {
    CFileStdLib file(path.c_str(), IFile::kWrite);
    SaveDXF(*d.data, file, 0);
  }
  // The file is measured once, after the loop: every iteration saves the same drawing to the same
  // path, so one size times the iterations gives the bytes processed.
  const double bytes = fileBytes(path);
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["MB"] = bytes / 1e6;
}

#ifdef TARVELINA_CON_DXFLIB
// Counts what dxflib reads; keeps nothing.
class Counter : public DL_CreationAdapter {
 public:
  void addPoint(const DL_PointData&) override { ++count; }
  void addLine(const DL_LineData&) override { ++count; }
  void addCircle(const DL_CircleData&) override { ++count; }
  void addArc(const DL_ArcData&) override { ++count; }
  void addText(const DL_TextData&) override { ++count; }
  void addPolyline(const DL_PolylineData&) override { ++count; }
  // Vertices and attributes have their own totals, so a polyline or an insert adds one to `count`
  // however many parts follow it.
  void addVertex(const DL_VertexData&) override { ++vertices; }
  void addInsert(const DL_InsertData&) override { ++count; }
  void addAttribute(const DL_AttributeData&) override { ++attributes; }
  long count = 0;
  long vertices = 0;
  long attributes = 0;
};

void BM_DxflibRead(benchmark::State& state) {
  const std::string& path = sample();
  long entities = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Counter counter;
    DL_Dxf dxf;
    if (!dxf.in(path, &counter)) state.SkipWithError("dxflib could not read the file");
    entities = counter.count;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  dxflibSeconds = seconds / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(fileBytes(path)) * state.iterations());
  state.counters["entities"] = static_cast<double>(entities);
}
BENCHMARK(BM_DxflibRead)->Unit(benchmark::kMillisecond);
#endif

// Mean seconds of one bare scan, the divisor of "time_over_scan" in BM_LoadDXF; 0 means the scan
// has not run.
double scanSeconds = 0.0;

// Reads the file in blocks of 1 MiB and counts its lines.
void BM_LineScan(benchmark::State& state) {
  const std::string& path = sample();
  std::vector<char> block(1 << 20);
  long lines = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(path.c_str(), O_RDONLY);
    // Reset on each pass, so the counter reports the lines of one reading and not the sum over the
    // iterations.
    lines = 0;
    // Reading stops at 0, the end of the file, and also at -1, an error.
    for (ssize_t n; (n = ::read(fd, block.data(), block.size())) > 0;) {
      const char* p = block.data();
      const char* end = p + n;
      // Only newlines are counted, so a line split between two blocks counts once, in the block
      // that holds its end. When a newline is the last byte, p reaches `end`, memchr gets length 0
      // and returns null, and the loop finishes.
      while ((p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr) {
        ++lines;
        ++p;
      }
    }
    ::close(fd);
    benchmark::DoNotOptimize(lines);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  scanSeconds = seconds / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(fileBytes(path)) * state.iterations());
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_LineScan)->Unit(benchmark::kMillisecond);

void BM_LoadDXF(benchmark::State& state) {
  const std::string& path = sample();
  double seconds = 0.0;
  double bytesPerEntity = 0.0;
  double ownPerEntity = 0.0;
  long entities = 0;
  for (auto _ : state) {
    // The drawing goes after the timed part.
    state.PauseTiming();
    auto d = std::make_unique<Drawing>();
    // Heap bytes in use are taken after the empty Drawing exists, so its own fixed cost is left
    // out of the difference computed after the load.
    const std::size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    CFileStdLib file(path.c_str(), IFile::kRead);
    try {
      loadDXF(*d->data, file);
    } catch (CFileDXFIParser::FileDXFException& e) {
      state.SkipWithError(("loadDXF failed: code " + std::to_string(e.getCode()) + " line " +
                           std::to_string(e.getLine()))
                              .c_str());
      break;
    }
    // The load is also timed by hand, because the ratios at the end need seconds per load as a
    // plain number, which the benchmark's own timer does not hand to this function.
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    const auto& list = d->data->getEntTable().getEntityTbl();
    entities = static_cast<long>(list.size());
    double own = 0.0;
    for (CEnt* ent : list) own += ownSize(ent);
    // The growth of the heap is shared among the entities of the table, so it also includes
    // whatever else the load leaves allocated, such as layers and blocks.
    bytesPerEntity = static_cast<double>(mallinfo2().uordblks - before) / entities;
    ownPerEntity = own / entities;
    // The drawing is freed while the timer is paused, so tearing down a million entities is not
    // charged to the load.
    d.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(fileBytes(path)) * state.iterations());
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["bytes_per_entity"] = bytesPerEntity;
  state.counters["own_bytes_per_entity"] = ownPerEntity;
  // Heap bytes over the classes' own sizes: a value of 1.5 means that strings, containers and
  // allocator overhead add half as much again.
  state.counters["memory_ratio"] = bytesPerEntity / ownPerEntity;
  const double perLoad = seconds / static_cast<double>(state.iterations());
  // A baseline still at 0 was not measured in this run; the test avoids dividing by it and drops
  // the counter instead.
  if (dxflibSeconds > 0.0) state.counters["time_over_dxflib"] = perLoad / dxflibSeconds;
  if (scanSeconds > 0.0) state.counters["time_over_scan"] = perLoad / scanSeconds;
}
// Registered after dxflib and the scan because benchmarks run in order of registration by default,
// and this one divides by the times they leave behind.
BENCHMARK(BM_LoadDXF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDXF)->Unit(benchmark::kMillisecond);

}  // namespace
