// The drawing database at the scale of a large survey drawing: removing the
// selection, block look-up by name and the redefinition of placeholder
// blocks must grow about linearly.

#include <benchmark/benchmark.h>
#include <number/Number.h>
#include <vlaxcore/CData.h>
#include <vlaxcore/CEntFactory.h>
#include <vlaxcore/CEntInsert.h>
#include <vlaxcore/CEntLine.h>
#include <vlaxcore/Core.h>
#include <vlaxcore/Line.h>

namespace {

CEnt* makeLine(CData& data, double x) {
  return data.getEntFactory().createEntLine(data.getHandleGestor(), &data.getLayer0(),
                                            &data.getLtypeContinuous(), 256,
                                            LINE_3D(x, 0, 0, x + 1, 1, 0), 0);
}

String blockName(long i) {
  String name("B");
  name += num::formatInt(i).c_str();
  return name;
}

void RemoveSelected(benchmark::State& state) {
  const long count = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    CData* data = CDataFactory().createData();
    CEntTable& table = data->getEntTable();
    for (long i = 0; i < count; ++i) {
      CEnt* ent = makeLine(*data, static_cast<double>(i));
      table.add(ent);
      if (i % 2 == 0) table.select(ent);
    }
    state.ResumeTiming();
    std::vector<CEnt*> removed(table.getSelectedEntityTbl().begin(),
                               table.getSelectedEntityTbl().end());
    for (CEnt* ent : removed) table.remove(ent);
    state.PauseTiming();
    for (CEnt* ent : removed) delete ent;
    deleteData(data);
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
}
BENCHMARK(RemoveSelected)->Arg(25000)->Arg(50000)->Arg(100000)->Complexity();

// Half the blocks are placeholders, each inserted by one block of the other
// half before its definition arrives (as a file that defines a block after
// the blocks using it); then every placeholder is redefined with a line.
void RedefinePlaceholders(benchmark::State& state) {
  const long count = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    CData* data = CDataFactory().createData();
    CBlockTable& blocks = data->getBlockTable();
    for (long i = 0; i < count; ++i) {
      CBlock* placeholder = data->getBlockFactory().create(blockName(i), 0);
      blocks.add(placeholder);
      CBlock* user = data->getBlockFactory().create(blockName(count + i), 0);
      user->add(makeLine(*data, static_cast<double>(i)));
      user->add(data->getEntFactory().createEntInsert(data->getHandleGestor(), &data->getLayer0(),
                                                      &data->getLtypeContinuous(), 256, placeholder,
                                                      PNT_3D(0, 0, 0), 1, 1, 1, 0, 1, 1, 0, 0, 0));
      blocks.add(user);
    }
    state.ResumeTiming();
    for (long i = 0; i < count; ++i) {
      CBlock* block = blocks.get(blockName(i));
      vlax::mylist<CEnt*> entities{makeLine(*data, static_cast<double>(i))};
      blocks.redefine(block, PNT_3D(0, 0, 0), 0, entities);
    }
    state.PauseTiming();
    deleteData(data);
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
}
BENCHMARK(RedefinePlaceholders)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity();

}  // namespace
