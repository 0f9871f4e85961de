/*
 * Builds the meetings register over one MeetingStore: the constructor sets up columns, row
 * buttons, filter and row handler, then loads the rows. The handlers receive a row index and look
 * the row up in store_ when they run, so they follow the last reload. Saving a form or deleting a
 * meeting leads back to reload(). The form and the row buttons both make the procès-verbal through
 * minutes_paper(), which hands back a failure as text instead of throwing.
 */
#include "activities/meetings_screen.h"

#include "activities/meeting_dialog.h"
#include "activities/minutes_paper.h"
#include "foundation/components/data_table.h"
#include "foundation/formatting.h"
#include "foundation/paper/laid_out_paper.h"
#include "foundation/paper/save_pdf.h"
#include "foundation/printing.h"

namespace korindala::activities {

using foundation::Row;

MeetingsScreen::MeetingsScreen(const foundation::SessionUser& user, foundation::SettingsMap settings, QWidget* parent)
    : ui::RegisterPage(
          user,
          {.name = QStringLiteral("meetings"),
           .title = QStringLiteral("Réunions & procès-verbaux"),
           .subtitle = QStringLiteral("Assemblées générales, réunions du comité, convocations, décisions et PV."),
           .new_label = QStringLiteral("Nouvelle réunion"),
           .search_placeholder = QStringLiteral("Objet du fivoriana, date ou lieu…"),
           .count_format = QStringLiteral("%1 réunion(s)")},
          parent),
      settings_(std::move(settings)) {
  const foundation::RecordSpec& spec = meeting_spec();
  // The order here is that of the Column enum in the header; a column moved or added in one needs
  // the same change in the other.
  set_columns({
      ui::field_column(spec, "meeting_date", 140, [this](int r) {
        const Row m = store_.row(r);
        return ui::text_cell(foundation::format_date_time(m.text("meeting_date"), m.text("start_time")));
      }),
      ui::field_column(spec, "meeting_type", 170),
      ui::field_column(spec, "title", 0, [this](int r) {
        const Row m = store_.row(r);
        return ui::two_line_cell(m.text("title"), m.text("location"), true);
      }),
      ui::figures(ui::field_column(spec, "attendees_count", 90,
                                   [this](int r) { return ui::text_cell(MeetingStore::attendees_text(store_.row(r))); })),
      ui::vocabulary_column(spec, "quorum_status", 125),
      ui::vocabulary_column(spec, "status", 115),
  });
  table()->set_empty_text(QStringLiteral("Aucune réunion enregistrée."));
  add_action(ui::row_action(QStringLiteral("file-down"), QStringLiteral("Procès-verbal PDF"),
                            [this](int r) { paper_of_row(r, false); }));
  add_action(ui::row_action(QStringLiteral("printer"), QStringLiteral("Imprimer"), [this](int r) { paper_of_row(r, true); }));
  add_action(ui::row_action(QStringLiteral("pencil"), QStringLiteral("Modifier"), [this](int r) { open_edit(r); }));
  // Deleting is registered as a write action, while "Modifier" is a plain one because the form
  // opens read only for a user who may not write.
  add_write_action(ui::row_action(QStringLiteral("trash-2"), QStringLiteral("Supprimer"), [this](int r) { remove(r); }, true));
  set_row_handler([this](int r) { open_edit(r); });
  // The search text is read at each call, so the filter needs no new setup when the query changes.
  set_filter([this](int r) { return store_.matches(r, search_query()); });
  reload();
}

void MeetingsScreen::reload() {
  // The count and the row texts are taken after the load, so that both describe the same set of
  // rows.
  load([this] { store_.load(); });
  show_rows(store_.size(), store_.row_text());
}

void MeetingsScreen::open_new() {
  if (can_write()) open_form(Row());
}

MeetingDialog* MeetingsScreen::open_edit(int index) { return store_.has(index) ? open_form(store_.row(index)) : nullptr; }

MeetingDialog* MeetingsScreen::open_form(const Row& row) {
  // The paper callback receives the values the dialog passes, not the stored row.
  auto* dialog = new MeetingDialog(this, row, user().id, !can_write(),
                                   [this](const FormValues& meeting, bool print) { return minutes_paper(meeting, print); });
  open_record_form(dialog, [this] { reload(); });
  return dialog;
}

void MeetingsScreen::remove(int index) {
  if (!can_write() || !store_.has(index)) return;
  // A copy taken before the question is asked, so the meeting deleted is the one chosen even if
  // store_ changes meanwhile.
  const Row meeting = store_.row(index);
  if (run_confirmed(MeetingStore::delete_question(), [&] { MeetingStore::remove(meeting, user().id); })) reload();
}

QString MeetingsScreen::minutes_paper(const FormValues& meeting, bool print) const {
  try {
    // Both branches run layout_minutes with the same settings_, so the printed paper and the saved
    // PDF share one layout.
    if (print)
      foundation::print_paper(
          pdf::LaidOutPaper::lay_out([&](pdf::PdfCanvas& canvas) { layout_minutes(canvas, meeting, settings_); }),
          QStringLiteral("Procès-verbal — ") + meeting.value(QStringLiteral("title")));
    else
      pdf::save_pdf(render_minutes_pdf(meeting, settings_), minutes_file_name(meeting));
  } catch (const foundation::CoreError& e) {
    return e.text();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return QString();
}

void MeetingsScreen::paper_of_row(int index, bool print) {
  if (!store_.has(index)) return;
  const QString error = minutes_paper(store_.row(index).to_text_map(), print);
  // A success also clears the message left by an earlier failure.
  if (error.isEmpty())
    hide_error();
  else
    show_error(error);
}

}  // namespace korindala::activities
