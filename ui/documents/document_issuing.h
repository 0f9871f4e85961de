#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "documents/document_values.h"
#include "documents/template_catalog.h"
#include "foundation/core_client.h"
#include "foundation/paper/laid_out_paper.h"
#include "foundation/settings.h"

namespace korindala::pdf {
struct DocumentPaper;
}

namespace korindala::documents {

// A paper's place in the yearly sequence.
struct DocumentNumber {
  QString number;  // "FKT/2026/00001"
  qint64 sequence = 0;
  QString year;  // "2026"
};

// The prefix ("FKT" when empty), "/", the year, "/", the sequence on at least five digits.
QString format_document_number(const QString& prefix, const QString& year, qint64 sequence);
// The next number of the year of `issue_date` (its first four characters): the sequence is
// shared by all templates, counts cancelled documents and restarts each year. Throws CoreError.
DocumentNumber next_document_number(const QString& issue_date, const foundation::SettingsMap& settings);

// Refused unless the issue date is a real calendar date (YYYY-MM-DD); '' when it is one.
QString issue_date_refusal(const QString& issue_date);

// What the issue form holds.
struct IssueRequest {
  DocumentTemplate tmpl;     // id 0: none chosen
  DocumentSources sources;   // an invalid resident when the paper concerns nobody
  QString issue_date;        // ISO
  QString logo_layout;       // one of logo_layouts()
  DocumentValues extras;     // only the fields the clerk typed into
};

// The form's extras plus "LOGO_LAYOUT".
DocumentValues paper_extras(const IssueRequest& request);
// The paper the request gives under `number` (the preview passes "APERÇU").
pdf::DocumentPaper request_paper(const IssueRequest& request, const foundation::SettingsMap& settings,
                                 const QString& number);
// The first reason the form cannot be issued, before any number is taken; '' when it can.
QString issue_refusal(const IssueRequest& request, const foundation::SettingsMap& settings);
// "{code}_{last name or SANS_BENEFICIAIRE}_{year}_{sequence on five digits}.pdf".
QString issue_file_name(const IssueRequest& request, const DocumentNumber& number);
// "COPIE_" and the number with "/" replaced by "-", ".pdf".
QString copy_file_name(const QString& number);

// The save dialog: the proposed name in, the chosen path out (nothing when cancelled).
using ChoosePath = std::function<std::optional<QString>(const QString& proposed_name)>;
// The host's "Enregistrer le PDF" dialog.
ChoosePath save_dialog();

// How an issue or a copy ended; `message` is what the screen's message area shows.
struct PaperOutcome {
  enum class Status { Refused, Cancelled, Failed, Done };
  Status status = Status::Failed;
  QString message;
  QString number;
  qint64 document_id = 0;
  QString path;            // where the PDF was written
  pdf::LaidOutPaper paper;  // the paper the PDF was written from, for printing
  bool done() const { return status == Status::Done; }
};

// Numbers, lays out, saves and registers one paper: nothing is registered unless the file was
// written, and the file has its name only once its register row is committed (until then it
// is a temporary that the next start removes, so a crash leaves no paper whose number the
// register would give again); a file whose row is refused is taken back. The database is not
// held while the dialog is open. The audit row follows the register row.
PaperOutcome issue_document(const IssueRequest& request, const foundation::SettingsMap& settings, qint64 user_id,
                            const ChoosePath& choose_path);

// Rebuilds a registered paper (any status) from its register row: the template as it is now,
// the resident's record whatever their status, the household of the row, the settings as they
// are now, the extras and logo layout of the issue, the row's number and date. The copy is
// saved under "COPIE_…"; a written copy gets a REIMPRESSION audit row. A cancelled save still
// gives the paper (the copy may be printed without being kept).
PaperOutcome reprint_document(const foundation::Row& register_row, const foundation::SettingsMap& settings,
                              qint64 user_id, const ChoosePath& choose_path);
// The REIMPRESSION audit row of a copy (also for a copy printed without being kept).
void record_reprint(qint64 document_id, const QString& number, qint64 user_id);
// The receipt of the latest cash entry linked to document `number`, as stored, saved under
// "RECU_…". Refused with "Aucune quittance liée à ce document." when there is none; a cancelled
// save still gives the paper (the receipt may be printed without being kept).
PaperOutcome document_receipt(const QString& number, const foundation::SettingsMap& settings,
                              const ChoosePath& choose_path);

// The extras stored with a document; unreadable JSON gives none.
DocumentValues extras_from_json(const QString& json);
QString extras_to_json(const DocumentValues& extras);

}  // namespace korindala::documents
