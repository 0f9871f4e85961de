// The agenda's reminder check, which the shell runs every 30 seconds on the interface's thread,
// and the procès-verbal of a meeting with long minutes.
#include <benchmark/benchmark.h>

#include "activities/agenda_store.h"
#include "activities/minutes_paper.h"
#include "bench_data_dir.h"
#include "foundation/core_client.h"
#include "sample_papers.h"
#include "support/sample_activities.h"

namespace {
using namespace korindala;

// 20 000 events over two years, the past ones done: the usual state, nothing due.
void BM_Agenda_DueCheck(benchmark::State& state) {
  bench::use_temporary_data_dir("agenda");
  foundation::CoreClient().init_database();
  testing::add_many_agenda_events(int(state.range(0)));
  const QString now = activities::local_minute_stamp();
  for (auto _ : state) {
    std::optional<foundation::Row> due = activities::AgendaStore::due_reminder(now);
    benchmark::DoNotOptimize(due);
  }
  state.counters["events"] = double(state.range(0));
}
BENCHMARK(BM_Agenda_DueCheck)->Arg(20'000)->Unit(benchmark::kMicrosecond);

// Minutes of `range` characters (30 000: a long general assembly) on the office's page frame.
void BM_Meetings_MinutesPdf(benchmark::State& state) {
  QString minutes = testing::sample_minutes(1 + int(state.range(0)) / 300);
  minutes.truncate(int(state.range(0)));
  const foundation::FormValues meeting = samples::sample_meeting(minutes);
  const foundation::SettingsMap settings = samples::sample_settings();
  qsizetype size = 0;
  for (auto _ : state) {
    const QByteArray pdf = activities::render_minutes_pdf(meeting, settings);
    size = pdf.size();
    benchmark::DoNotOptimize(pdf.constData());
  }
  state.counters["bytes"] = double(size);
}
BENCHMARK(BM_Meetings_MinutesPdf)->Arg(30'000)->Unit(benchmark::kMillisecond);

}  // namespace
