/*
 * Builds the inputs that the PDF tests share and gives them ways to look at the outcome. The
 * settings supply both the images and the place names that make_paper copies into a paper's
 * values, so a test usually makes a template and settings first and then joins them. The watcher
 * collects warnings through a global observer, and texts_on_page filters what a recording canvas
 * noted down.
 */
#include "pdf_fixtures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "foundation/paper/pdf_image.h"
#include "foundation/diagnostic_log.h"

namespace korindala::pdf::testing {

QString transparent_png_url(QColor color, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the image is saved. At the default size of 48 the
    // disc is 24 pixels wide with 12 transparent pixels on each side.
    QPainter painter(&image);
    painter.setBrush(color);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(size / 4, size / 4, size / 2, size / 2);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png_data_url(png);
}

foundation::SettingsMap sample_settings(bool images) {
  foundation::SettingsMap s{
      {"republic_title", "REPOBLIKAN'I MADAGASIKARA"},
      {"motto", "Fitiavana - Tanindrazana - Fandrosoana"},
      {"region", "Analamanga"},
      {"district", "Antananarivo Renivohitra"},
      {"commune", "Antananarivo"},
      {"fokontany", "Ambohijatovo"},
      {"chief_name", "RAKOTO Jean"},
      {"footer_text", "Document généré hors ligne par Korindala"},
  };
  if (images) {
    s["logo_left"] = transparent_png_url(Qt::red);
    s["logo_center"] = transparent_png_url(Qt::darkGreen);
    s["logo_right"] = transparent_png_url(Qt::blue);
    s["signature_image"] = transparent_png_url(Qt::black);
    s["stamp_image"] = transparent_png_url(Qt::darkBlue);
  }
  return s;
}

documents::DocumentTemplate make_template(const QString& code, const QString& name, const QString& body) {
  documents::DocumentTemplate t;
  t.code = code;
  t.name = name;
  t.body = body;
  return t;
}

// The number, date and beneficiary are fixed because tests look for them in the output; the place
// values follow the settings passed in.
DocumentPaper make_paper(const documents::DocumentTemplate& tmpl, const foundation::SettingsMap& settings,
                         const QString& layout) {
  DocumentPaper paper;
  paper.settings = settings;
  paper.tmpl = tmpl;
  paper.values = {{"FOKONTANY", settings.value("fokontany")},
                  {"COMMUNE", settings.value("commune")},
                  {"REGION", settings.value("region")},
                  {"DISTRICT", settings.value("district")}};
  paper.number = QStringLiteral("FKT/2026/00042");
  paper.issue_date = QStringLiteral("2026-03-05");
  paper.beneficiary = QStringLiteral("RABE Hery");
  paper.logo_layout = layout;
  return paper;
}

QString numbered_lines(int count) {
  QStringList lines;
  for (int i = 1; i <= count; ++i) lines.append(QStringLiteral("Ligne %1").arg(i));
  return lines.join(QChar('\n'));
}

WarningWatcher::WarningWatcher() {
  // The callback holds this object's address, which is why the class can't be copied and the
  // destructor must clear the observer before lines_ goes away.
  foundation::set_warning_observer([this](const QString& line) { lines_.append(line); });
}

WarningWatcher::~WarningWatcher() { foundation::set_warning_observer(nullptr); }

// A part of a line is enough, with case respected.
bool WarningWatcher::saw(const QString& text) const {
  for (const QString& line : lines_)
    if (line.contains(text)) return true;
  return false;
}

std::vector<RecordedOp> texts_on_page(const RecordingCanvas& canvas, int page) {
  std::vector<RecordedOp> out;
  for (const RecordedOp& op : canvas.ops())
    if (op.kind == RecordedOp::Kind::Text && op.page == page) out.push_back(op);
  return out;
}

}  // namespace korindala::pdf::testing
