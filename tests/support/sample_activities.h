#pragma once

#include <QString>
#include <vector>

#include "support/sample_data.h"

namespace korindala::testing {

// The ids of the community records, for tests that need one in particular.
struct SampleActivities {
  qint64 food_program = 0;    // ACTIF, the oldest
  qint64 school_program = 0;  // ACTIF, open-ended
  qint64 closed_program = 0;  // CLOTURE, the newest
  qint64 general_assembly = 0;  // TENUE, quorum reached, long minutes
  qint64 planned_meeting = 0;   // PLANIFIEE, type of its own ("Autre")
  qint64 due_event = 0;         // ACTIF, due since this morning
  qint64 future_event = 0;      // ACTIF, in a week
  qint64 done_event = 0;        // TERMINE
};

// Aid programmes with attributions to `residents` (the first gets two), meetings, agenda
// events (one already due), incidents and infrastructures of a fokontany.
SampleActivities add_sample_activities(SampleData& data, const std::vector<qint64>& residents);

// `paragraphs` paragraphs of minutes as a secretary types them, about 600 characters each.
QString sample_minutes(int paragraphs);

// `count` agenda events over the past and the coming year: the past ones done, the coming ones
// waiting, so that nothing is due.
void add_many_agenda_events(int count);

}  // namespace korindala::testing
