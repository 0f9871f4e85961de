#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "documents/document_values.h"
#include "documents/template_catalog.h"
#include "foundation/paper/laid_out_paper.h"
#include "foundation/paper/page_frame.h"
#include "foundation/settings.h"

namespace korindala::pdf {

class PdfCanvas;

// Everything one administrative paper shows; the register and the documents screen fill it.
struct DocumentPaper {
  foundation::SettingsMap settings;
  documents::DocumentTemplate tmpl;  // code, name, body and header blocks
  documents::DocumentValues values;  // build_document_values, extras included
  QString number;                    // "FKT/2026/00001"
  QString issue_date;                // ISO
  QString beneficiary;               // person_name of the resident; "—" when empty
  QString logo_layout;               // "GAUCHE_DROITE" when empty
};

// The paper of `tmpl` for the sources and extras as the documents screen holds them: the values
// are built here, the layout is the extra "LOGO_LAYOUT".
DocumentPaper make_document_paper(const documents::DocumentTemplate& tmpl,
                                  const documents::DocumentSources& sources,
                                  const foundation::SettingsMap& settings,
                                  const documents::DocumentValues& extras, const QString& number,
                                  const QString& issue_date);

// Lays the paper out on A4 portrait pages: letterhead, title, number, justified body, then the
// place and date, signature, stamp and QR code ("FILAZANA_MANJO": the signature sheet;
// "PASSATION_SERVICE": nothing after the body), with the footer on every page.
void layout_document(PdfCanvas& canvas, const DocumentPaper& paper);

// The template's own header blocks, filled with `values`; none when the template uses the
// automatic heading.
std::optional<CustomHeader> custom_header(const documents::DocumentTemplate& tmpl,
                                          const documents::DocumentValues& values);
// The body as the paper fills it: "FILAZANA_MANJO" prints its list of houses as the signature
// sheet, so the list's first placeholder leaves the text.
QString body_to_fill(const documents::DocumentTemplate& tmpl);
// The paper laid out once, to be written as PDF, shown and printed alike.
LaidOutPaper laid_out_document(const DocumentPaper& paper);
// The same written as PDF bytes.
QByteArray render_document_pdf(const DocumentPaper& paper);

// The table of houses, names and signatures: a header row and 13 rows from `top`, one per
// non-empty line of `list` cut at "|". Returns the y below the table.
double draw_signature_sheet(PdfCanvas& canvas, double top, const QString& list);

// The proposed name: the template code, "_", the number with "/" replaced by "-", ".pdf".
QString document_file_name(const QString& template_code, const QString& number);

}  // namespace korindala::pdf
