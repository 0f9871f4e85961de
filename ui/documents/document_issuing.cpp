/*
 * Issues papers from a filled request, and makes copies and receipts for papers already in the
 * register. Issuing follows a strict order: refusals, number, PDF, file dialog, the checks again,
 * file under a temporary name, register row, final name, journal. Copies and receipts are rendered
 * from stored rows and written straight to the chosen path. The three flows turn a CoreError into
 * a PaperOutcome with a status and a message for the screen. Nothing is remembered between calls:
 * a number is only a proposal until its row is inserted.
 */
#include "documents/document_issuing.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <exception>

#include "documents/document_store.h"
#include "documents/pdf/document_layout.h"
#include "documents/pdf/receipt_layout.h"
#include "foundation/audit.h"
#include "foundation/formatting.h"
#include "foundation/paper/save_pdf.h"

namespace korindala::documents {
namespace {

using foundation::CoreClient;
using foundation::CoreError;
using foundation::Row;
using Status = PaperOutcome::Status;

// The logo layout travels among the extras under this key and is stored with them in extras_json,
// where a copy finds it again. Renaming it would cut off the rows already stored.
const QString kLogoLayoutKey = QStringLiteral("LOGO_LAYOUT");
// Used only on exits that come before the register insert, where it is still true.
const QString kNothingRegistered = QStringLiteral("Aucun document n’a été ajouté au registre.");

PaperOutcome outcome(Status status, const QString& message) {
  PaperOutcome o;
  o.status = status;
  o.message = message;
  return o;
}

// 42 becomes "00042"; 123456 keeps its six digits, since the padding never cuts.
QString sequence_text(qint64 sequence) { return QString::number(sequence).rightJustified(5, QLatin1Char('0')); }

// A paper laid out once, and the PDF written from it.
struct Rendered {
  // Kept beside the bytes because the outcome gives the caller the same layout the file was
  // written from.
  pdf::LaidOutPaper paper;
  QByteArray pdf;
};

// Lays the paper out and writes its PDF; any failure of the PDF writer comes back as its text.
std::optional<Rendered> render(const pdf::DocumentPaper& document, QString& error) {
  // The layout runs inside the try as well, so its exceptions also end as text. `error` is set
  // only when the result is empty.
  try {
    Rendered out;
    out.paper = pdf::laid_out_document(document);
    out.pdf = pdf::paper_pdf(out.paper);
    return out;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
    return std::nullopt;
  }
}

// A template retired since the form was filled is not issued: only active templates are.
QString retired_template_refusal(const DocumentTemplate& tmpl) {
  // The request holds a copy of the template taken when the form was filled, so the state is read
  // from the database. An empty result means the template may be issued.
  const foundation::Rows rows = CoreClient().query_rows("SELECT active FROM document_templates WHERE id=?", {tmpl.id});
  if (rows.empty()) return QStringLiteral("Le modèle « %1 » n’existe plus : choisissez un autre modèle.").arg(tmpl.name);
  if (rows.first().integer("active") != 1)
    return QStringLiteral("Le modèle « %1 » est retiré : il ne peut plus être délivré. Choisissez un modèle actif.")
        .arg(tmpl.name);
  return {};
}

// The text alone is not enough: after a change of prefix, "FKT/2026/00012" and "ABC/2026/00012"
// differ but hold the same place in the year's series. Either match counts as taken.
bool number_taken(const DocumentNumber& n) {
  return CoreClient().query_total(
             "SELECT COUNT(*) total FROM documents WHERE document_number=? OR (document_year=? AND sequence_no=?)",
             {n.number, n.year, n.sequence}) > 0;
}

// The paper written under a number the register then refused is taken back before it ever
// had its name.
QString take_back(const QString& path) {
  // Takes the final path, the same one given to write_pending_file, and not the temporary name.
  CoreClient().discard_pending_file(path);
  return QStringLiteral("Le PDF préparé sous ce numéro a été supprimé et aucun document n’a été ajouté au registre.");
}

// Starts with a space because it is appended to a finished sentence. A new click runs
// issue_document from the start, which computes a fresh number.
QString retry_hint() {
  return QStringLiteral(" Cliquez de nouveau sur « Générer le PDF et délivrer » pour obtenir le numéro suivant.");
}

}  // namespace

// With an empty prefix, year "2026" and sequence 7 this gives "FKT/2026/00007".
QString format_document_number(const QString& prefix, const QString& year, qint64 sequence) {
  return (prefix.isEmpty() ? QStringLiteral("FKT") : prefix) + QLatin1Char('/') + year + QLatin1Char('/') +
         sequence_text(sequence);
}

// The year comes from the first four characters of the issue date, not from today, so a paper
// dated "2025-12-30" continues the 2025 series even when issued in January. The first paper of a
// year gets 1, since COALESCE turns the missing maximum into 0. Prefixes and templates share one
// series per year. Nothing is reserved: two desks can be given the same number, which is why
// issue_document checks again before it writes.
DocumentNumber next_document_number(const QString& issue_date, const foundation::SettingsMap& settings) {
  DocumentNumber n;
  n.year = issue_date.left(4);
  n.sequence = CoreClient().query_total(
      "SELECT COALESCE(MAX(sequence_no),0)+1 seq FROM documents WHERE document_year=?", {n.year}, "seq");
  n.number = format_document_number(settings.value(QStringLiteral("document_prefix")), n.year, n.sequence);
  return n;
}

QString issue_date_refusal(const QString& issue_date) {
  if (issue_date.trimmed().isEmpty()) return QStringLiteral("Indiquez la date de délivrance du document.");
  // The length test holds the text to yyyy-MM-dd, so "2026-03-05T10:00" is refused whatever the
  // parser accepts. next_document_number relies on this when it cuts out the year.
  if (issue_date.size() != 10 || !foundation::parse_iso_date(issue_date))
    return QStringLiteral("La date de délivrance « %1 » n’est pas une date valide.").arg(issue_date);
  return {};
}

// Both the rendered paper and the stored JSON take their extras from here, which keeps a later
// copy in line with the paper first issued.
DocumentValues paper_extras(const IssueRequest& request) {
  DocumentValues extras = request.extras;
  extras.insert(kLogoLayoutKey, request.logo_layout);
  return extras;
}

pdf::DocumentPaper request_paper(const IssueRequest& request, const foundation::SettingsMap& settings,
                                 const QString& number) {
  return pdf::make_document_paper(request.tmpl, request.sources, settings, paper_extras(request), number,
                                  request.issue_date);
}

// Returns the first reason found, or an empty text when the request may go on. The template is
// tested first because the resident rule depends on it. Settings made of spaces count as missing.
QString issue_refusal(const IssueRequest& request, const foundation::SettingsMap& settings) {
  if (request.tmpl.id == 0) return QStringLiteral("Sélectionnez un modèle.");
  if (needs_resident(request.tmpl) && !request.sources.resident.valid())
    return QStringLiteral("Ce modèle utilise des informations de population : sélectionnez la personne concernée.");
  if (settings.value(QStringLiteral("fokontany")).trimmed().isEmpty() ||
      settings.value(QStringLiteral("chief_name")).trimmed().isEmpty())
    return QStringLiteral(
        "Complétez le nom du Fokontany et du Chef dans les paramètres avant de délivrer un document.");
  return issue_date_refusal(request.issue_date);
}

// Without a resident, template code "CERT" and number 12 of 2026 give
// "CERT_SANS_BENEFICIAIRE_2026_00012.pdf". It is only the name proposed to choose_path; the path
// that comes back is the one used.
QString issue_file_name(const IssueRequest& request, const DocumentNumber& number) {
  const Row& resident = request.sources.resident;
  const QString who = resident.valid() ? resident.text("last_name") : QStringLiteral("SANS_BENEFICIAIRE");
  return request.tmpl.code + QLatin1Char('_') + who + QLatin1Char('_') + number.year + QLatin1Char('_') +
         sequence_text(number.sequence) + QStringLiteral(".pdf");
}

// Slashes would be read as folders, so "FKT/2026/00012" becomes "COPIE_FKT-2026-00012.pdf". The
// text is copied first because replace() changes it in place.
QString copy_file_name(const QString& number) {
  return QStringLiteral("COPIE_") + QString(number).replace(QLatin1Char('/'), QLatin1Char('-')) +
         QStringLiteral(".pdf");
}

// The flows know only this function type, so they can run without a dialog when given another
// chooser.
ChoosePath save_dialog() {
  return [](const QString& proposed) { return pdf::choose_pdf_path(proposed); };
}

QString extras_to_json(const DocumentValues& extras) {
  QJsonObject object;
  for (auto it = extras.cbegin(); it != extras.cend(); ++it) object.insert(it.key(), it.value());
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Empty or malformed JSON gives no extras rather than an error. Values that are not strings are
// turned into text: 12 becomes "12", true becomes "true" and null an empty text.
DocumentValues extras_from_json(const QString& json) {
  DocumentValues extras;
  const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
  for (auto it = object.begin(); it != object.end(); ++it)
    extras.insert(it.key(), it.value().isString() ? it.value().toString() : it.value().toVariant().toString());
  return extras;
}

// No file is written before a path is chosen, and no row before the file is on disk, so a refusal
// or a cancel leaves neither behind.
PaperOutcome issue_document(const IssueRequest& request, const foundation::SettingsMap& settings, qint64 user_id,
                            const ChoosePath& choose_path) {
  if (const QString refusal = issue_refusal(request, settings); !refusal.isEmpty())
    return outcome(Status::Refused, refusal);
  try {
    // Checked before the number and the PDF are prepared, to spare the user a dialog for a paper
    // that cannot be issued.
    if (const QString retired = retired_template_refusal(request.tmpl); !retired.isEmpty())
      return outcome(Status::Refused, retired);
    const DocumentNumber number = next_document_number(request.issue_date, settings);
    const pdf::DocumentPaper paper = request_paper(request, settings, number.number);
    QString error;
    const std::optional<Rendered> rendered = render(paper, error);
    if (!rendered)
      return outcome(Status::Failed, QStringLiteral("Le PDF n’a pas pu être produit (%1). ").arg(error) +
                                         kNothingRegistered);

    // The dialog holds nothing of the database; the number is checked again once it closes.
    const std::optional<QString> path = choose_path(issue_file_name(request, number));
    if (!path)
      return outcome(Status::Cancelled,
                     QStringLiteral("Enregistrement du PDF annulé. Aucun document n’a été ajouté au registre."));
    // The dialog can stay open for a long time, during which another user may retire the template.
    if (const QString retired = retired_template_refusal(request.tmpl); !retired.isEmpty())
      return outcome(Status::Refused, retired + QStringLiteral(" ") + kNothingRegistered);
    // The number is already printed in the rendered paper, so it cannot be swapped for the next
    // one here: the attempt ends and the user starts again.
    if (number_taken(number))
      return outcome(Status::Failed, QStringLiteral("Le numéro %1 vient d’être attribué à un autre document : aucun "
                                                    "fichier n’a été écrit. ")
                                             .arg(number.number) +
                                         kNothingRegistered + retry_hint());
    // The paper keeps a temporary name until its row is in the register: a crash in between
    // leaves no complete paper whose number the register would give again.
    try {
      // Caught here and not by the outer handler, so that the message can add that the register is
      // unchanged.
      CoreClient().write_pending_file(*path, rendered->pdf);
    } catch (const CoreError& e) {
      return outcome(Status::Failed, e.text() + QStringLiteral(". ") + kNothingRegistered);
    }

    const Row& resident = request.sources.resident;
    // 0 stands for no household and is stored as NULL. The household is the resident's at the time
    // of issue; reprint_document reads it from the register row, so a later move does not change
    // it.
    const qint64 household_id = resident.valid() && !resident.blank("household_id") ? resident.integer("household_id") : 0;
    qint64 id = 0;
    try {
      // The row keeps what was true at issue: the fee, the extras and the body with its
      // placeholders filled from the values of the rendered paper. The path stored is the final
      // one, although the file still has its temporary name at this point.
      id = CoreClient().insert_row(
          "INSERT INTO documents(document_number,sequence_no,document_year,template_id,resident_id,household_id,"
          "issue_date,status,fee,extras_json,body_snapshot,file_path,issued_by,created_at) "
          "VALUES(?,?,?,?,?,?,?,'DELIVRE',?,?,?,?,?,datetime('now'))",
          {number.number, number.sequence, number.year, request.tmpl.id,
           resident.valid() ? foundation::Param(resident.integer("id")) : foundation::Param(nullptr),
           household_id ? foundation::Param(household_id) : foundation::Param(nullptr), request.issue_date,
           request.tmpl.fee, extras_to_json(paper_extras(request)),
           fill_placeholders(request.tmpl.body, paper.values), *path,
           user_id ? foundation::Param(user_id) : foundation::Param(nullptr)});
    } catch (const CoreError& e) {
      // The file must go with the refused row, or a complete paper would exist under a number that
      // the next attempt may receive. Giving both texts to one arg() call keeps a "%1" inside the
      // error text from being replaced.
      return outcome(Status::Failed,
                     QStringLiteral("Le registre a refusé le document %1 (%2). ").arg(number.number, e.text()) +
                         take_back(*path) + retry_hint());
    }

    QString named;
    try {
      // The row is stored by now, so a failed rename does not undo the issue: the outcome stays
      // Done and the message sends the user to the register to produce the PDF again.
      CoreClient().finish_pending_file(*path);
    } catch (const CoreError& e) {
      named = QStringLiteral(" Le PDF n’a pas pu être enregistré sous son nom (%1) : utilisez « Regénérer PDF » dans "
                             "le registre.")
                  .arg(e.text());
    }
    const QString beneficiary = resident.valid() ? foundation::person_name(resident)
                                                 : QStringLiteral("Document sans bénéficiaire recensé");
    // Written only once the row exists, so a refused or cancelled attempt leaves no "DELIVRANCE"
    // line in the journal.
    foundation::write_audit(user_id, QStringLiteral("DELIVRANCE"), QStringLiteral("DOCUMENT"), number.number,
                            request.tmpl.name + QStringLiteral(" — ") + beneficiary);
    PaperOutcome done = outcome(Status::Done, named.isEmpty()
                                                  ? QStringLiteral("Document %1 enregistré et PDF sauvegardé. Le "
                                                                   "paiement se fait depuis « Caisse & quittances ».")
                                                        .arg(number.number)
                                                  : QStringLiteral("Document %1 enregistré.").arg(number.number) + named);
    done.number = number.number;
    done.document_id = id;
    done.path = *path;
    done.paper = rendered->paper;
    return done;
  } catch (const CoreError& e) {
    return outcome(Status::Failed, e.text());
  }
}

// Builds the copy from the template, settings and resident as they are now, together with the
// number, issue date and extras stored in the register; body_snapshot is not read. The template's
// active flag is not tested, so papers of a retired template can still be copied.
PaperOutcome reprint_document(const Row& register_row, const foundation::SettingsMap& settings, qint64 user_id,
                              const ChoosePath& choose_path) {
  const QString number = register_row.text("document_number");
  // Puts the document number in the outcome as well as in the message, so every failure of a copy
  // says which paper it concerns.
  const auto failed = [&](const QString& why) {
    PaperOutcome o = outcome(Status::Failed, QStringLiteral("Copie du document %1 impossible : %2").arg(number, why));
    o.number = number;
    return o;
  };
  try {
    const Row template_row =
        CoreClient().query_rows("SELECT * FROM document_templates WHERE id=?", {register_row.integer("template_id")})
            .first();
    // A template deleted since the issue shows up as an invalid row; nothing can be laid out
    // without it.
    if (!template_row.valid()) return failed(QStringLiteral("son modèle n’existe plus."));
    const DocumentTemplate tmpl = template_from_row(template_row);
    // A blank id becomes 0, meaning that the paper has no resident or no household.
    const qint64 resident_id = register_row.blank("resident_id") ? 0 : register_row.integer("resident_id");
    const qint64 household_id = register_row.blank("household_id") ? 0 : register_row.integer("household_id");
    DocumentSources sources = DocumentStore::sources_for(resident_id, household_id);
    const pdf::DocumentPaper paper =
        pdf::make_document_paper(tmpl, sources, settings, extras_from_json(register_row.text("extras_json")), number,
                                 register_row.text("issue_date"));
    QString error;
    const std::optional<Rendered> rendered = render(paper, error);
    if (!rendered) return failed(error);

    // Filled before the dialog, so that a cancelled copy also carries its number, id and layout.
    PaperOutcome o;
    o.number = number;
    o.document_id = register_row.integer("id");
    o.paper = rendered->paper;
    const std::optional<QString> path = choose_path(copy_file_name(number));
    if (!path) {
      o.status = Status::Cancelled;
      o.message = QStringLiteral("Enregistrement de la copie du document %1 annulé : aucun fichier n’a été écrit.")
                      .arg(number);
      return o;
    }
    // No temporary name is needed here: the number already belongs to a registered paper, so a
    // leftover file cannot clash with a future one.
    CoreClient().write_binary_file(*path, rendered->pdf);
    // Journaled after the file is written, so a cancelled or failed copy is not counted as a
    // reprint.
    record_reprint(o.document_id, number, user_id);
    o.status = Status::Done;
    o.path = *path;
    o.message = QStringLiteral("Copie du document %1 enregistrée.").arg(number);
    return o;
  } catch (const CoreError& e) {
    return failed(e.text());
  }
}

// Finds the receipt through the document number, so a paper that has not been cashed ends as
// Refused with the store's message, not as Failed. Nothing is added to the register or the journal
// here.
PaperOutcome document_receipt(const QString& number, const foundation::SettingsMap& settings,
                              const ChoosePath& choose_path) {
  try {
    const Row entry = DocumentStore::latest_receipt(number);
    if (!entry.valid()) return outcome(Status::Refused, DocumentStore::no_receipt_message());
    const pdf::ReceiptEntry receipt = pdf::receipt_entry_from_row(entry);
    PaperOutcome o;
    // This is the receipt's number, unlike the other two flows, which return the document's.
    o.number = receipt.receipt_number;
    QByteArray bytes;
    // The layout and the PDF writer may throw other exceptions than CoreError, which the outer
    // handler would let through.
    try {
      o.paper = pdf::laid_out_receipt(receipt, settings);
      bytes = pdf::paper_pdf(o.paper);
    } catch (const std::exception& e) {
      return outcome(Status::Failed, QStringLiteral("Reçu du document %1 impossible : %2")
                                         .arg(number, QString::fromUtf8(e.what())));
    }
    const std::optional<QString> path =
        choose_path(pdf::receipt_file_name(receipt, foundation::current_date_time().toMSecsSinceEpoch()));
    if (!path) {
      o.status = Status::Cancelled;
      o.message = QStringLiteral("Enregistrement du reçu annulé : aucun fichier n’a été écrit.");
      return o;
    }
    CoreClient().write_binary_file(*path, bytes);
    o.status = Status::Done;
    o.path = *path;
    o.message = QStringLiteral("Reçu %1 du document %2 enregistré.").arg(receipt.receipt_number, number);
    return o;
  } catch (const CoreError& e) {
    return outcome(Status::Failed, QStringLiteral("Reçu du document %1 impossible : %2").arg(number, e.text()));
  }
}

// The journal row points to the document by id and carries its number as the detail, whereas
// "DELIVRANCE" uses the number as its reference: a search for all the events of one paper has to
// look for both.
void record_reprint(qint64 document_id, const QString& number, qint64 user_id) {
  foundation::write_audit(user_id, QStringLiteral("REIMPRESSION"), QStringLiteral("DOCUMENT"), document_id, number);
}

}  // namespace korindala::documents
