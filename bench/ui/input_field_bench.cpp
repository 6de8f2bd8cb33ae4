// Typing into an input field one character at a time, with an on-edit after each that reads the
// whole text as a filter does, the way a phone keyboard and the automation driver type: the cost
// of a character must not grow with the text, and the limit bounds what an on-edit can cost.
//   TypeIntoAnUnlimitedField/N/0: N characters, no limit, no on-edit: the field's own cost
//   TypeIntoAnUnlimitedField/N/1: the same with the filtering on-edit: what a limit must bound
//   TypeIntoAnEmailField/N/1: N characters, up to 8 MB, at the e-mail limit of 254 with the on-edit
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/engine/internal/world.h"
#include "platform/ui/internal/builders.h"
#include "platform/ui/internal/canvas.h"
#include "platform/ui/internal/input_field.h"
#include "platform/ui/internal/ui_system.h"

namespace {

using zv::ui::InputField;

void typeInto(benchmark::State& state, int limit) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const bool filter = state.range(1) != 0;
  const std::string typed(n, 'a');
  zv::World world;
  world.addSystem<zv::ui::UiSystem>(world);
  auto* root = zv::ui::canvas(world, "Canvas");
  for (auto _ : state) {
    auto* field = zv::ui::inputField(root->gameObject(), "email_", "", zv::ui::Place::absolute({100, 1000, 880, 112}),
                                     InputField::ContentType::Email);
    field->characterLimit = limit;
    std::size_t blanks = 0;
    if (filter)
      field->onValueChanged.subscribe(
          [&](const std::string& t) { blanks += static_cast<std::size_t>(std::count(t.begin(), t.end(), ' ')); });
    for (std::size_t i = 0; i < n; ++i) field->typeCharacter(std::string_view(typed).substr(i, 1));
    benchmark::DoNotOptimize(blanks);
    state.PauseTiming();
    world.destroyImmediate(&field->gameObject());
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

void TypeIntoAnUnlimitedField(benchmark::State& state) { typeInto(state, 0); }
void TypeIntoAnEmailField(benchmark::State& state) { typeInto(state, InputField::kEmailAddressLimit); }

BENCHMARK(TypeIntoAnUnlimitedField)
    ->ArgsProduct({{1000, 8000, 64000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TypeIntoAnEmailField)->Args({64000, 1})->Args({8 << 20, 1})->Unit(benchmark::kMillisecond);

}  // namespace
